// The obstacles' own turns after the player's moves: chocolate spreads,
// flowers grow and wandering monsters move (the pop pieces' switch is in
// WinningConditionsPop.cpp).
#include <algorithm>

#include "board/Board.hpp"
#include "board/BoardFx.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/KindIs.hpp"
#include "board/PanelDefinition.hpp"
#include "board/PieceDefinition.hpp"
#include "board/RunningLevel.hpp"
#include "kinds/panels/BasicPanel.hpp"
#include "kinds/panels/ChocolatePanel.hpp"
#include "kinds/panels/FlowerPanel.hpp"
#include "kinds/panels/RandomMonsterPanel.hpp"
#include "kinds/pieces/NormalPiece.hpp"
#include "level/GameUIManager.hpp"
#include "level/WinningConditions.hpp"
#include "platform/core/Random.hpp"
#include "platform/tween/Tween.hpp"

namespace game {

namespace {

constexpr int kBasic = 0, kChocolate = 12, kFlower = 14, kMonster = 15;
// Above, right, below, left.
constexpr std::array<std::array<int, 2>, 4> kNeighbours{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};

GameManager* boardOf(const engine::Ref<GameManager>& own) { return own ? own.get() : RunningLevel::gm.get(); }

PanelDefinition* panelKind(GameManager* g, int index) {
    return g && index < int(g->panelTypes.size()) ? g->panelTypes[size_t(index)] : nullptr;
}

bool onEdge(const Board* b) { return b->x() == 0 || b->y() == 0; }

// A new obstacle changed the board: the cells it marked need the next ticks
// of both polling passes, or the board would never count as settled.
void wakeBoard(GameManager* g) {
    g->DotCheckGravity = false;
    g->DotCheckBoard = false;
}

} // namespace

WinningConditions::TurnHold::TurnHold(WinningConditions* wc, bool acts) : wc_(acts ? wc : nullptr) {
    if (wc_) ++wc_->turnsUnderWay_;
}

WinningConditions::TurnHold::~TurnHold() {
    if (WinningConditions* wc = wc_.get()) --wc->turnsUnderWay_;
}

bool WinningConditions::turnsHoldMoves() const {
    if (turnsUnderWay_ > 0) return true;
    // Flowers and wandering monsters take their turn at the move's first
    // match; until it comes (or the board settles without one) they are owed.
    const GameManager* g = boardOf(gm);
    return g && g->dragFlag && !g->checkedPossibleMove && (!flowerpotList.empty() || !randomMonsterList.empty());
}

bool WinningConditions::canSpawnPanel(int x, int y) const {
    GameManager* g = boardOf(gm);
    Board* b = g ? g->board(x, y) : nullptr;
    if (!b || !b->panel) return false;
    for (const PanelInfo& layer : b->panel->pi)
        if (!isKind<BasicPanel>(layer.pnd)) return false;
    // A piece still moving in or leaving is not a resting one: an obstacle
    // laid over it would leave the cell marked as moving for good, and the
    // board would never settle.
    if (b->isFalling || b->isBeingDelayed) return false;
    return b->isFilled() && isKind<NormalPiece>(b->pd());
}

// --- chocolate

engine::Routine WinningConditions::SpawnChocolate() {
    const size_t atMove = chocolatePanelList.size();
    const TurnHold hold(this, atMove > 0);
    co_await engine::WaitForSeconds(1);
    GameManager* g = boardOf(gm);
    if (atMove == 0 || isDestroyChoc || !g) co_return;
    Board* target = nullptr;
    while (!chocolatePanelList.empty() && !target) {
        const size_t i = size_t(engine::Random::range(0, int(chocolatePanelList.size())));
        BoardPanel* source = chocolatePanelList[i];
        // A chocolate cleared by a power is no longer chocolate: it spreads no more.
        if (source && source->master && dynamic_cast<ChocolatePanel*>(source->pnd()))
            for (const auto& [dx, dy] : kNeighbours)
                if (canSpawnPanel(source->master->x() + dx, source->master->y() + dy)) {
                    target = g->board(source->master->x() + dx, source->master->y() + dy);
                    break;
                }
        // Without a free neighbour it stays on the board but spreads no more.
        if (!target) chocolatePanelList.erase(chocolatePanelList.begin() + long(i));
    }
    if (target && !onEdge(target))
        if (PanelDefinition* chocolate = panelKind(g, kChocolate)) {
            target->panel->setType(chocolate, 1);
            wakeBoard(g);
        }
}

// --- flowers

engine::Routine WinningConditions::FlowerGroupUp() {
    const TurnHold hold(this, !flowerpotList.empty());
    co_await engine::WaitForSeconds(1);
    GameManager* g = boardOf(gm);
    PanelDefinition* flower = panelKind(g, kFlower);
    if (!g || !flower) co_return;
    const std::vector<BoardPanel*> pots = flowerpotList;
    if (flowerList.empty()) {
        // The first flowers: one above each pot, until a pot is blocked.
        for (BoardPanel* pot : pots) {
            if (!pot || !pot->master) continue;
            const int x = pot->master->x(), y = pot->master->y() + 1;
            if (!canSpawnPanel(x, y)) break;
            Board* b = g->board(x, y);
            b->panel->addType(flower, 1);
            b->panel->setStrength(1);
            wakeBoard(g);
        }
        co_return;
    }
    for (BoardPanel* pot : pots) {
        if (!pot || !pot->master) continue;
        const int x = pot->master->x();
        // A column whose flowers a match cut skips this growth.
        bool cut = false;
        for (size_t i = destroyFlower.size(); i-- > 0;)
            if (destroyFlower[i] && destroyFlower[i]->master && destroyFlower[i]->master->x() == x) {
                destroyFlower.erase(destroyFlower.begin() + long(i));
                cut = true;
            }
        if (cut) continue;
        int a = 1;
        for (BoardPanel* f : flowerList)
            if (f && f->master && f->master->x() == x) a = std::max(a, f->master->y());
        if (!canSpawnPanel(x, a + 1)) continue;
        Board* b = g->board(x, a + 1);
        b->panel->addType(flower, 1);
        // Strengths alternate up the stalk, which alternates its look.
        Board* below = g->board(x, a);
        b->panel->setStrength(below && below->panel->durability() == 1 ? 2 : 1);
        wakeBoard(g);
    }
}

// --- wandering monsters

engine::Routine WinningConditions::RandomMonsterMove() {
    const TurnHold hold(this, !randomMonsterList.empty());
    co_await engine::WaitForSeconds(1);
    GameManager* g = boardOf(gm);
    if (!g) co_return;
    const std::vector<BoardPanel*> monsters = randomMonsterList;
    const std::vector<int> waits = randomMonsterMove;
    for (size_t i = 0; i < monsters.size(); ++i) {
        BoardPanel* c = monsters[i];
        // Earlier moves of this pass re-list the monsters they move, so each
        // one is found by its cell, not by its place in the list.
        if (!c || !c->master || !dynamic_cast<RandomMonsterPanel*>(c->pnd())) continue;
        const auto live = std::find(randomMonsterList.begin(), randomMonsterList.end(), c);
        if (live == randomMonsterList.end()) continue;
        const size_t j = size_t(live - randomMonsterList.begin());
        const int w = i < waits.size() ? waits[i] : 0;
        if (c->durability() == 2 && w < 1) c->setStrength(3); // it wakes up
        if (w >= 1) {
            if (j < randomMonsterMove.size()) randomMonsterMove[j] -= 1;
            continue;
        }
        std::vector<Board*> free;
        for (const auto& [dx, dy] : kNeighbours)
            if (canSpawnPanel(c->master->x() + dx, c->master->y() + dy)) free.push_back(g->board(c->master->x() + dx, c->master->y() + dy));
        if (free.empty()) continue;
        Board* target = free[size_t(engine::Random::range(0, int(free.size())))];
        if (onEdge(target)) continue;
        startRoutine(RandomMonsterMove0({target->x(), target->y()}, c->master));
    }
}

engine::Routine WinningConditions::RandomMonsterMove0(std::array<int, 2> to, Board* source) {
    GameManager* g = boardOf(gm);
    Board* target = g ? g->board(to[0], to[1]) : nullptr;
    PanelDefinition* monster = panelKind(g, kMonster);
    PanelDefinition* basic = panelKind(g, kBasic);
    if (!target || !source || !monster || !basic) co_return;
    BoardPanel& from = *source->panel;
    BoardPanel& into = *target->panel;
    const engine::Vec3 fromAt = from.defaultPanel ? from.defaultPanel->transform().localPosition() : source->localPos;
    const float depth = from.frontPanel() ? from.frontPanel()->transform().localPosition().z : -(5 + g->size);
    const engine::Vec3 intoAt = into.defaultPanel ? into.defaultPanel->transform().localPosition() : target->localPos;

    into.addType(monster, from.durability());
    engine::SceneObject* walker = into.frontPanel().get();
    if (walker) walker->transform().setLocalPosition({fromAt.x, fromAt.y, depth});
    from.setType(basic, 0);
    for (const PanelInfo& layer : std::vector<PanelInfo>(from.pi))
        if (layer.pnd && !dynamic_cast<RandomMonsterPanel*>(layer.pnd)) {
            from.addType(layer.pnd, layer.durability);
            break;
        }
    if (gum) gum->playSound("randomMonster_move");
    else BoardFx::playSound(g, "randomMonster_move");
    if (walker) engine::Tween::moveLocal(walker, {intoAt.x, intoAt.y, depth}, 1.5f).setEase(engine::EaseType::easeInOutElastic);
    co_await engine::NextFrame{};
    wakeBoard(g);
}

} // namespace game

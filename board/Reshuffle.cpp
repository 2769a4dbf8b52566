// The no-move reshuffle (pieces fly into the jar, pairs exchange, they fly
// back out), the refresh booster's exchange and the plain board reset.
//
// The reshuffle's four phases are independent timed routines started
// together; none waits for another and nothing cancels them.
#include "board/Reshuffle.hpp"

#include <algorithm>

#include "board/Board.hpp"
#include "board/BoardFx.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/PanelDefinition.hpp"
#include "board/PieceTracker.hpp"
#include "board/BoardRelay.hpp"
#include "board/RunningLevel.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/pool/Pools.hpp"
#include "platform/tween/Tween.hpp"

namespace game {

// --- the pair shuffle

bool PairShuffle::isEligible(const Board* cell, Cells which) {
    // Decides whether the shuffle may take this cell's piece: the cell must be filled, its kind
    // reshuffled, its top panel of an admitted sort and fillable, and the piece not marked for
    // destruction. Shaded cells pass only with BasicOrShaded.
    if (!cell || !cell->isFilled() || !cell->panel) return false;
    if (!cell->pd() || !cell->pd()->isReshuffled()) return false;
    const PanelDefinition* top = cell->pnd();
    if (!top || (!top->isBasicPanel() && !(which == Cells::BasicOrShaded && top->isShadedPanel()))) return false;
    const GamePiece& p = *cell->piece();
    return p.slotNum != 7 && !p.pd->ignoreReset && !p.markedForDestroy && cell->panel->isFillable();
}

int PairShuffle::countEligible(const GameManager& gm, Cells which) {
    int n = 0;
    for (const Board* b : gm.cells())
        if (isEligible(b, which)) ++n;
    return n;
}

std::vector<PairShuffle::Pair> PairShuffle::drawPairs(const GameManager& gm, Cells which) {
    // Two thirds of the eligible cells at most take part: 11 eligible cells give 3 pairs, so 6
    // cells change and 5 stay. Fewer than 3 give no pair.
    const int n = countEligible(gm, which) / 3;
    std::vector<Board*> taken;
    auto draw = [&] {
        for (;;) { // 2n never exceeds the eligible count, so a free cell always remains
            Board* b = gm.board(engine::Random::range(0, gm.boardWidth), engine::Random::range(0, gm.boardHeight));
            // The taken list is shared by both rounds of drawing, so no cell is used twice,
            // neither within a pair nor across pairs.
            if (isEligible(b, which) && std::find(taken.begin(), taken.end(), b) == taken.end()) {
                taken.push_back(b);
                return b;
            }
        }
    };
    std::vector<Pair> pairs(size_t(std::max(n, 0)));
    for (Pair& p : pairs) p.first = draw();
    for (Pair& p : pairs) p.second = draw();
    // The pieces are remembered beside the cells so that exchange can tell whether a cell has
    // received another piece since the draw.
    for (Pair& p : pairs) {
        p.firstPiece = p.first->piece();
        p.secondPiece = p.second->piece();
    }
    return pairs;
}

// Swaps kind and colour slot between the two cells of each pair; the piece objects themselves do
// not change places. A pair whose pieces have changed or are no longer eligible is skipped whole,
// so neither half is copied alone. Returns the cells that were redressed.
std::vector<Board*> PairShuffle::exchange(const std::vector<Pair>& pairs, Cells which, bool hold) {
    std::vector<Board*> dressed;
    for (const Pair& p : pairs) {
        if (p.first->piece() != p.firstPiece || p.second->piece() != p.secondPiece) continue;
        if (!isEligible(p.first, which) || !isEligible(p.second, which)) continue;
        // The first cell's values are saved because the first redress overwrites them. If the
        // cells hold slots 2 and 4, the first becomes 4 and the second gets the saved 2; without
        // the copy both would end as 4.
        PieceDefinition* kind = p.first->pd();
        const int slot = p.first->piece()->slotNum;
        auto redress = [hold](Board* b, PieceDefinition* k, int s) {
            if (hold) b->resetBoard(k, s);
            else b->reset(k, s);
        };
        redress(p.first, p.second->pd(), p.second->piece()->slotNum);
        redress(p.second, kind, slot);
        dressed.push_back(p.first);
        dressed.push_back(p.second);
    }
    return dressed;
}

// --- the no-move reshuffle

namespace {

// Seconds from the start of the reshuffle. Only these times order the phases: the exchange must
// come after the gather has hidden the pieces, and the release after the exchange, so that the
// copies flying out show the new looks.
constexpr float kGatherAt = 0.4f, kExchangeAt = 1.35f, kReleaseAt = 3.03f, kEndAt = 4.5f;

// Staggers the flights by cell: on a board 9 high, (0, 8) takes 0.09 s and (8, 0) takes 1.53 s.
float flightTime(const GameManager& gm, int x, int y) { return 0.09f * float(x + gm.boardHeight - y); }

// A stand-in of the piece's look that flies while the piece itself is hidden.
engine::SceneObject* copyOf(GameManager& gm, engine::SceneObject* original, engine::Vec3 at) {
    engine::SceneObject* copy = gm.usingObjectPool ? engine::Pools::get(GamePiece::piecePoolName).spawn(original, at)
                                                   : engine::Engine::get().instantiate(original);
    if (!copy) return nullptr;
    // The original may already be hidden when it is copied, so the copy is switched on explicitly.
    // Its position is set again because instantiate is given none.
    copy->setActive(true);
    copy->transform().setPosition(at);
    // A flying copy is no piece: taps on it must not reach the board.
    if (auto* t = copy->getComponent<PieceTracker>()) t->setEnabled(false);
    return copy;
}

void fly(engine::SceneObject* copy, engine::Vec3 from, engine::Vec3 to, float time, std::function<void()> arrived) {
    engine::Tween::moveTo(copy, engine::TweenArgs().path({from, to}).time(time).oncomplete(std::move(arrived)));
}

// The shown object of the cell's piece, or null.
engine::SceneObject* pieceObject(const Board* b) { return b->isFilled() ? b->piece()->thisPiece.get() : nullptr; }

// After any reset the combo is over, the board is told, and moves are sought anew.
void announceReset(GameManager& gm) {
    BoardRelay::onComboEnd();
    BoardRelay::onBoardReset();
    gm.isCheckingPossibleMoves = false;
}

// Where the copies fly to and from. Without Refresh, or without that child, the manager's own
// position serves.
engine::Vec3 jarPosition(GameManager& gm) {
    if (gm.Refresh)
        if (engine::Transform* jar = gm.Refresh->transform().find("GuanZi")) return jar->position();
    return gm.transform().position();
}

} // namespace

void GameManager::resetBoardAndPosition() {
    if (Refresh) Refresh->sendMessage("showAnimation", {}, false);
    startRoutine(resetBoardRecover(1));
    startRoutine(resetBoardRelease(1));
    startRoutine(resetBoardRefresh());
    startRoutine(resetBoardEnd());
}

engine::Routine GameManager::resetBoardRecover(float) {
    co_await engine::WaitForSeconds(kGatherAt);
    BoardFx::playSound(this, "resetBoardRecover");
    const engine::Vec3 jar = jarPosition(*this);
    for (Board* b : cells()) {
        engine::SceneObject* obj = pieceObject(b);
        if (!obj) continue;
        // The real piece stays in its cell, hidden, until the release shows it again; only the
        // copy travels, and it is removed on landing.
        obj->setActive(false);
        engine::SceneObject* copy = copyOf(*this, obj, b->position);
        if (!copy) continue;
        engine::Ref<engine::SceneObject> handle = copy;
        fly(copy, b->position, jar, flightTime(*this, b->x(), b->y()), [this, handle] { resetDestroy(handle.get()); });
    }
}

engine::Routine GameManager::resetBoardRefresh() {
    co_await engine::WaitForSeconds(kExchangeAt);
    BoardFx::playSound(this, "game_jarin");
    // The no-more-moves event goes out even when too few pieces can be exchanged. The pairs are
    // drawn after it, so they reflect any change its hooks made to the board.
    const int eligible = PairShuffle::countEligible(*this, PairShuffle::Cells::BasicOrShaded);
    BoardRelay::onNoMoreMoves();
    if (eligible < 3) co_return;
    const auto pairs = PairShuffle::drawPairs(*this, PairShuffle::Cells::BasicOrShaded);
    // Redressing can leave a visible object in the cell, so it is hidden again until its copy has
    // flown back.
    for (Board* b : PairShuffle::exchange(pairs, PairShuffle::Cells::BasicOrShaded, true))
        if (b->isFilled() && b->piece()->thisPiece) b->piece()->thisPiece->setActive(false);
}

engine::Routine GameManager::resetBoardRelease(float) {
    co_await engine::WaitForSeconds(kReleaseAt);
    BoardFx::playSound(this, "resetBoardRelease");
    const engine::Vec3 jar = jarPosition(*this);
    for (Board* b : cells()) {
        engine::SceneObject* obj = pieceObject(b);
        if (!obj) continue;
        engine::SceneObject* copy = copyOf(*this, obj, jar);
        // Without a copy there is no landing to reveal the piece, so it is shown at once.
        if (!copy) {
            obj->setActive(true);
            continue;
        }
        engine::Ref<engine::SceneObject> handle = copy;
        // The landing gets the cell's coordinates and not the object, so it reveals whatever piece
        // the cell holds by then.
        fly(copy, jar, b->position, flightTime(*this, b->x(), b->y()),
            [this, handle, x = b->x(), y = b->y()] { resetPieceReleaseEnd(handle.get(), x, y); });
    }
}

engine::Routine GameManager::resetBoardEnd() {
    co_await engine::WaitForSeconds(kEndAt);
    for (Board* b : cells()) {
        if (!b->isFilled()) continue;
        if (engine::SceneObject* obj = pieceObject(b)) {
            // Only x and y are snapped to the cell; the object keeps its own depth.
            const float z = obj->transform().position().z;
            obj->transform().setPosition({b->position.x, b->position.y, z});
        }
        // Filled cells are marked as resting and active before the reset is announced, so the
        // hooks find them settled.
        b->isFalling = false;
        b->isActive = true;
    }
    announceReset(*this);
    DotCheckGravity = false;
    DotCheckBoard = false;
}

void GameManager::resetDestroy(engine::SceneObject* go) {
    if (!go) return;
    // Only objects the pool owns may go back to it; any other is destroyed. Null is accepted.
    if (usingObjectPool && engine::Pools::get(GamePiece::piecePoolName).owns(go)) engine::Pools::get(GamePiece::piecePoolName).despawn(go);
    else engine::Engine::get().destroy(go);
}

void GameManager::resetPieceReleaseEnd(engine::SceneObject* go, int x, int y) {
    // The copy goes first, then the real piece appears in its place. A cell emptied during the
    // flight shows nothing.
    resetDestroy(go);
    Board* b = board(x, y);
    if (b && b->isFilled() && b->piece()->thisPiece) b->piece()->thisPiece->setActive(true);
}

// --- the refresh booster

void GameManager::property_refresh() { startRoutine(property_resetboard()); }

// Lets the paired pieces glide into each other's cells, then makes the exchange real. After the
// glide the kinds and slots are swapped and each object is put back in its own cell, so the
// picture stays the same while the records catch up.
engine::Routine GameManager::property_resetboard() {
    const auto pairs = PairShuffle::drawPairs(*this, PairShuffle::Cells::BasicOnly);
    BoardRelay::onNoMoreMoves();
    for (const auto& p : pairs) {
        for (auto [from, to] : {std::pair{p.first, p.second}, std::pair{p.second, p.first}}) {
            engine::SceneObject* obj = from->piece() ? from->piece()->thisPiece.get() : nullptr;
            if (!obj) continue;
            // The glide lasts 0.5 s and the exchange waits 0.55 s, which leaves 0.05 s for the
            // movement to finish.
            engine::Tween::move(obj, {to->position.x, to->position.y, obj->transform().position().z}, 0.5f);
        }
    }
    announceReset(*this);
    co_await engine::WaitForSeconds(0.55);
    // Pairs that changed during the wait are skipped here, yet the loop below still returns their
    // objects to their own cells.
    PairShuffle::exchange(pairs, PairShuffle::Cells::BasicOnly, false);
    for (Board* b : cells()) {
        engine::SceneObject* obj = pieceObject(b);
        if (!obj) continue;
        // Cancelled before the position is set, since a tween still running would move the object
        // away again.
        engine::Tween::cancelAll(obj);
        obj->transform().setPosition({b->position.x, b->position.y, obj->transform().position().z});
    }
    DotCheckBoard = false;
    DotCheckGravity = false;
}

// --- the plain reset

void GameManager::refresh() { startRoutine(resetBoard()); }

engine::Routine GameManager::resetBoard() {
    BoardFx::doAnim(this, animType::NOMOREMOVES, 0, 0);
    BoardRelay::onNoMoreMoves();
    co_await engine::WaitForSeconds(noMoreMoveResetTime);
    // Kind 0 is used for every cell, or null when the level has no piece kinds.
    PieceDefinition* normal = pieceTypes.empty() ? nullptr : pieceTypes[0];
    // ranType is called anew for each cell, so each draws its own colour. Unlike the pair shuffle,
    // this tests no eligibility and keeps none of the old kinds or colours.
    for (Board* b : cells()) b->reset(normal, ranType());
    announceReset(*this);
    DotCheckBoard = false;
    DotCheckGravity = false;
}

} // namespace game

// The bear's attack on bear levels with an attack count: every AttackCount
// moves an effect flies from the bear to a plain interior cell and turns it
// into the obstacle at panel index 4 (a rock of strength 3).
#include "level/GameUIManager.hpp"

#include "board/Board.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/KindIs.hpp"
#include "board/PanelDefinition.hpp"
#include "board/RunningLevel.hpp"
#include "kinds/panels/BasicPanel.hpp"
#include "level/BearAnimationControl.hpp"
#include "level/WinningConditions.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/pool/Pools.hpp"
#include "platform/render/Camera.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UIRoot.hpp"

namespace game {

namespace {

constexpr int kAttackObstacle = 4;
constexpr int kAttackStrength = 3;

bool plainTop(const Board* b) { return b && isKind<BasicPanel>(b->pnd()); }
// A plain cell whose piece rests: a rock laid over a piece still moving in or
// leaving would leave the cell marked as moving, and the board would never settle.
bool restingPlain(const Board* b) { return plainTop(b) && !b->isFalling && !b->isBeingDelayed; }

bool passesPieces(Board* b) { return b && b->panel && b->panel->allowsGravity() && b->panel->isStealable(); }

// A rock on `b` would leave a cell below it with no cell above that can pass
// it a piece (its other feeders already blocked, by a boss or another rock):
// that cell would stay a hole until the rock breaks, however the player plays.
bool wouldSeal(Board* b) {
    for (Board* t : {b->bottom, b->bottomLeft, b->bottomRight}) {
        if (!t || !t->panel || !t->panel->allowsGravity()) continue;
        bool fed = false;
        for (Board* feeder : {t->top, t->topLeft, t->topRight})
            if (feeder != b && passesPieces(feeder)) fed = true;
        if (!fed) return true;
    }
    return false;
}

// A board point as the HUD sees it: main camera to screen, screen to the UI's world.
engine::Vec3 onHud(engine::Vec3 world) {
    engine::Camera* main = engine::Camera::main();
    if (!main) return world;
    const engine::Vec3 screen = main->worldToScreenPoint(world);
    if (engine::UIRoot* root = engine::UIRoot::main()) return root->screenToWorld({screen.x, screen.y});
    return world;
}

void askBear(const engine::Ref<engine::Component>& bac, BearAnimationState s) {
    if (bac) bac->callMethod("AnimationStateMachine", s);
}

} // namespace

void GameUIManager::countdownAttack() {
    if (!attack_left_Label || !wc) return;
    const int n = attack_left_Label->intValue().value_or(wc->AttackCount);
    if (n <= 1) {
        askBear(bac, BearAnimationState::ATTACK);
        Bear_Attack();
        attack_left_Label->setText(std::to_string(wc->AttackCount));
    } else {
        attack_left_Label->setText(std::to_string(n - 1));
    }
}

Board* GameUIManager::attackTarget(bool resting) const {
    GameManager* g = gm ? gm.get() : RunningLevel::gm.get();
    if (!g) return nullptr;
    // The outer ring is never chosen, nor a cell whose rock would wall off a
    // cell below. Every other plain interior cell is as likely; a board
    // without one gets no attack.
    std::vector<Board*> cells;
    for (int x = 1; x <= g->boardWidth - 2; ++x)
        for (int y = 1; y <= g->boardHeight - 2; ++y)
            if (Board* b = g->board(x, y); (resting ? restingPlain(b) : plainTop(b)) && !wouldSeal(b)) cells.push_back(b);
    if (cells.empty()) return nullptr;
    return cells[size_t(engine::Random::range(0, int(cells.size())))];
}

void GameUIManager::Bear_Attack() {
    Board* cell = attackTarget();
    if (!cell) {
        engine::Log::info("The bear finds no plain cell to attack.");
        return;
    }
    std::map<std::string, std::any> table{{"x", cell->x()}, {"y", cell->y()}};
    engine::SceneObject* effect = nullptr;
    if (BearAttackEffect) {
        const engine::Vec3 from = BearPos ? BearPos->transform().position() : engine::Vec3{};
        engine::SceneObject* parent = TargetBackGroup ? TargetBackGroup.get() : (BearPos ? BearPos->parent() : nullptr);
        if (RunningLevel::isPooling())
            effect = engine::Pools::get(RunningLevel::particlePoolName).spawn(BearAttackEffect.get(), from, parent);
        else if ((effect = engine::Engine::get().instantiate(BearAttackEffect.get(), parent)))
            effect->transform().setPosition(from);
    }
    if (!effect) {
        // Nothing to show: the obstacle lands at once.
        table["go"] = static_cast<engine::SceneObject*>(nullptr);
        attackend(table);
        return;
    }
    table["go"] = effect;
    effect->setActive(true);
    engine::Tween::move(effect, onHud(cell->position), 1.0f)
        .setSpeed(1.5f)
        .setEase(engine::EaseType::easeOutCubic)
        .setOnComplete("attackend", gameObject(), table);
}

void GameUIManager::attackend(const std::map<std::string, std::any>& table) {
    auto get = [&table](const char* key) -> const std::any* {
        const auto it = table.find(key);
        return it == table.end() ? nullptr : &it->second;
    };
    if (const std::any* go = get("go"))
        if (auto* const* effect = std::any_cast<engine::SceneObject*>(go); effect && *effect)
            startRoutine(destroyAttackEnd(*effect));
    GameManager* g = gm ? gm.get() : RunningLevel::gm.get();
    const int* x = get("x") ? std::any_cast<int>(get("x")) : nullptr;
    const int* y = get("y") ? std::any_cast<int>(get("y")) : nullptr;
    if (!g || !x || !y || int(g->panelTypes.size()) <= kAttackObstacle) return;
    Board* cell = g->board(*x, *y);
    // While the effect flew the cell may have taken an obstacle of its own
    // (chocolate, a monster) or a piece still on the move: the rock then
    // lands on another plain cell at rest rather than wiping that one out.
    if (!restingPlain(cell)) cell = attackTarget(true);
    if (!cell) return;
    cell->panel->setType(g->panelTypes[kAttackObstacle], kAttackStrength);
    // The board changed: both polling passes run again.
    g->DotCheckGravity = false;
    g->DotCheckBoard = false;
}

engine::Routine GameUIManager::destroyAttackEnd(engine::SceneObject* effect) {
    engine::Ref<engine::SceneObject> keep = effect;
    co_await engine::WaitForSeconds(0.5);
    if (!keep) co_return;
    if (engine::Pools::exists(RunningLevel::particlePoolName) && engine::Pools::get(RunningLevel::particlePoolName).isSpawned(keep.get()))
        engine::Pools::get(RunningLevel::particlePoolName).despawn(keep.get());
    else
        engine::Engine::get().destroy(keep.get());
}

void GameUIManager::hideBearAndUI() {
    if (bac) bac->gameObject()->setActive(false);
}

void GameUIManager::makeBearAnimationHit() { askBear(bac, BearAnimationState::HIT); }
void GameUIManager::makeBearAnimationAttack() { askBear(bac, BearAnimationState::ATTACK); }
void GameUIManager::makeBearAnimationIdle() { askBear(bac, BearAnimationState::Idle); }

} // namespace game

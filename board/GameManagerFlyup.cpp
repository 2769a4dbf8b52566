// The goal fly-up: a collected item's HUD icon flies from where the item was
// into its target slot (or into the bear), spins once on the way, and on
// arrival refreshes the HUD counts and pulses the slot. Presentation only:
// it never changes a goal counter.
#include <cmath>

#include "board/BoardFx.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "platform/core/Engine.hpp"
#include "platform/pool/Pools.hpp"
#include "platform/render/Camera.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/UIRoot.hpp"
#include "platform/ui/UISprite.hpp"
#include "platform/ui/Widget.hpp"

namespace game {

namespace {

constexpr float kFlightSeconds = 0.9f;

// A board point as seen on the HUD: through the screen, from the main camera
// to the UI's.
engine::Vec3 boardToHud(engine::Vec3 world) {
    engine::Camera* main = engine::Camera::main();
    if (!main) return world;
    const engine::Vec3 screen = main->worldToScreenPoint(world);
    if (engine::UIRoot* root = engine::UIRoot::main()) return root->screenToWorld({screen.x, screen.y});
    if (engine::Camera* ui = engine::Camera::forLayer(engine::Layers::UI)) return ui->screenToWorldPoint({screen.x, screen.y, 0});
    return world;
}

bool atOrigin(engine::Vec3 p) { return std::fabs(p.x) < 1e-6f && std::fabs(p.y) < 1e-6f && std::fabs(p.z) < 1e-6f; }

} // namespace

void GameManager::PieceFlyup(int pieceType, engine::Vec3 currentPiecePos, int slotNum, float waittime) {
    const bool bear = events().bearLevel();
    if (bear && gameState == GameState::GameFinalizing) return;
    GoalFlight flight;
    if (!flyupSprite || !events().goalFlight(pieceType, slotNum, flight)) return;
    const std::string& icon = flight.icon;
    if (icon.empty()) return;

    // The slot that shows the icon; without one (or at the origin) the
    // top target stands in, and with neither there is nowhere to fly.
    engine::SceneObject* slot = flight.slot;
    engine::Vec3 target = slot ? slot->transform().position() : engine::Vec3{};
    if (atOrigin(target) && topTargetPos) target = topTargetPos->transform().position();
    if (bear && flight.bear) target = flight.bear->transform().position();
    if (!slot && !topTargetPos && !(bear && flight.bear)) return;

    const engine::Vec3 s = boardToHud(currentPiecePos);
    engine::SceneObject* copy = nullptr;
    if (usingObjectPool) copy = engine::Pools::get(RunningLevel::piecePoolName).spawn(flyupSprite.get(), s, flight.layer);
    else copy = engine::Engine::get().instantiate(flyupSprite.get(), flight.layer);
    if (!copy) return;
    copy->setActive(true);
    copy->transform().setPosition(s);
    copy->transform().setLocalEulerAngles({});
    copy->transform().setLocalScale({1, 1, 1});
    if (auto* w = copy->getComponent<engine::Widget>()) w->setDepth(8);
    if (auto* sprite = copy->getComponent<engine::UISprite>()) {
        // The icon comes from the set its kind's slot draws from: panel kinds (shade, boss, trees,
        // jelly, monsters) are not in the pieces' set the template starts with.
        if (flight.set.empty()) sprite->setSpriteName(icon);
        else sprite->setSprite(flight.set, icon);
        // A small copy of the slot's icon: drawn at the size the slot shows it.
        if (auto* shown = slot ? slot->getComponent<engine::UISprite>() : nullptr) {
            const engine::Vec3 slotScale = slot->transform().lossyScale(), copyScale = copy->transform().lossyScale();
            const engine::Vec2 size = shown->size();
            sprite->setSize({copyScale.x != 0 ? size.x * slotScale.x / copyScale.x : size.x,
                             copyScale.y != 0 ? size.y * slotScale.y / copyScale.y : size.y});
        }
    }

    engine::Vec3 m{s.x + 0.4f, s.y + 0.4f, s.z};
    if (bound_right && m.x > bound_right->transform().position().x) m.x = bound_right->transform().position().x;
    if (bound_top && m.y > bound_top->transform().position().y) m.y = bound_top->transform().position().y;
    startRoutine(FlyAnimation(copy, {s, m, target}, waittime, slot));
}

engine::Routine GameManager::FlyAnimation(engine::Ref<engine::SceneObject> copy, std::vector<engine::Vec3> path,
                                          float waittime, engine::Ref<engine::SceneObject> target) {
    if (waittime > 0) co_await engine::WaitForSeconds(waittime);
    if (!copy || path.size() < 3) co_return;
    // A curve through the three points, the middle one included.
    engine::Ref<GameManager> self = this;
    engine::Tween::moveTo(copy.get(), engine::TweenArgs()
                                          .path(path)
                                          .time(kFlightSeconds)
                                          .easing("easeInOutSine")
                                          .oncomplete([self, copy, target] {
                                              if (self) self->playHitAnimation(copy.get(), target.get());
                                          }));
    engine::Tween::rotate(copy.get(), {0, 0, 360}, kFlightSeconds);
    co_await engine::WaitForSeconds(kFlightSeconds);
    if (!events().bearLevel()) BoardFx::playSound(this, "piece_get");
}

void GameManager::playHitAnimation(engine::SceneObject* copy, engine::SceneObject* target) {
    // The HUD counts again and, on a bear level, the bear takes the hit.
    events().goalItemArrived();
    if (!events().bearLevel() && target) {
        // The slot swells by a tenth and comes back to the scale it rests
        // at, whatever scale the HUD gave it and however many pulses overlap.
        auto rest = slotRestScale_.try_emplace(target, target->transform().localScale()).first->second;
        engine::Tween::scale(target, rest + engine::Vec3{0.1f, 0.1f, 0.1f}, 0.2f);
        engine::Tween::scale(target, rest, 0.2f).setDelay(0.2f);
    }
    if (!copy) return;
    if (usingObjectPool && engine::Pools::get(RunningLevel::piecePoolName).owns(copy)) engine::Pools::get(RunningLevel::piecePoolName).despawn(copy);
    else engine::Engine::get().destroy(copy);
}

} // namespace game

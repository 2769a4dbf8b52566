/*
 * Destroys the owning object some time after start. Two classes run destroyAfter as a registered
 * routine with a fixed lifetime, while the third schedules its registered method by name through
 * invoke.
 */
#include "level/SelfDestroy.hpp"

#include "platform/core/Engine.hpp"

namespace game {

engine::Routine destroyAfter(engine::Ref<engine::SceneObject> self, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (self) engine::Engine::get().destroy(self.get());
}

DestroyByMyself::DestroyByMyself() {
    registerRoutine("DestoryMyself", [this](const std::any&) { return destroyAfter(gameObject(), lifeSeconds); });
}

void DestroyByMyself::start() { startRoutine("DestoryMyself"); }

EffectManager::EffectManager() {
    registerRoutine("CloseEffect", [this](const std::any&) { return destroyAfter(gameObject(), lifeSeconds); });
}

void EffectManager::start() { startRoutine("CloseEffect"); }

DestroyMe::DestroyMe() { registerMethod("doDestroy", std::function<void()>([this] { doDestroy(); })); }

void DestroyMe::start() {
    // Only an exact 0 takes the default, and it is written back, so destroytime reads 3
    // afterwards.
    if (destroytime == 0) destroytime = defaultSeconds;
    invoke("doDestroy", destroytime);
}

void DestroyMe::doDestroy() { engine::Engine::get().destroy(gameObject()); }

} // namespace game

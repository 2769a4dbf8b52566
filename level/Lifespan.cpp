#include "level/Lifespan.hpp"

#include <algorithm>

#include "board/RunningLevel.hpp"
#include "platform/core/Engine.hpp"
#include "platform/pool/Pools.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace game {

float Lifespan::lifeSeconds() const {
    const auto* ps = getComponent<engine::ParticleSystem>();
    if (!ps) return -1;
    const engine::ParticleSettings& s = ps->settings();
    // The longest life a particle can draw, so the last one is not cut off;
    // the start delay counts for pooled copies too, or they would vanish early.
    const float life = std::max(s.startLifetime.min, s.startLifetime.max);
    return std::max(0.f, s.startDelay) + std::max(0.f, s.duration) + std::max(0.f, life);
}

void Lifespan::onEnable() {
    const float seconds = lifeSeconds();
    if (seconds < 0) return; // nothing to wait for: the effect's owner decides
    // Decided at the end, not now: a pool enables its copy before it counts
    // the copy as its own. Going back to the pool ends this wait, and the next
    // hand-out starts its own.
    startRoutine(endAfter(seconds));
}

engine::Routine Lifespan::endAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    engine::SceneObject* self = gameObject();
    if (RunningLevel::isPooling() && engine::Pools::get(poolName).owns(self)) {
        engine::Pools::get(poolName).despawn(self);
        co_return;
    }
    engine::Engine::get().destroy(self);
}

} // namespace game

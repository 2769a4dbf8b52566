/*
 * Plays an effect copy's life as one routine, started on enable and stepped once a frame. Each
 * step computes scale and alpha afresh from the elapsed share k and the values read at the start,
 * so rounding does not build up. The loop ends once the elapsed time reaches `seconds`.
 */
#include "content/scenes/BoardEffectLife.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/pool/Pools.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"

namespace content {

namespace {
constexpr float kSolidShare = 0.7f;
} // namespace

void BoardEffectLife::onEnable() { startRoutine(live()); }

engine::Routine BoardEffectLife::live() {
    engine::SceneObject* self = gameObject();
    const engine::Vec3 base = self->transform().localScale();
    auto* sprite = self->getComponent<engine::SpriteRenderer>();
    auto* text = self->getComponent<engine::TextMesh>();
    const float alpha0 = sprite ? sprite->alpha() : 1.0f;
    float t = 0;
    while (t < seconds) {
        const float k = seconds > 0 ? t / seconds : 1.0f;
        // With grow at 1.6, the half-way point (k = 0.5) gives 1.3 times the base scale.
        const float s = 1.0f + (grow - 1.0f) * k;
        self->transform().setLocalScale({base.x * s, base.y * s, base.z * s});
        if (sprite) sprite->setAlpha(alpha0 * (1.0f - k));
        if (text) {
            // Words stay solid over the candies for most of their life (a see-through word reads as
            // one lying under the board), then fade quickly.
            engine::Color c = text->color();
            const float fade = k < kSolidShare ? 0.0f : (k - kSolidShare) / (1.0f - kSolidShare);
            // At k = 0.85 fade is 0.5, which leaves alpha at 0.75.
            c.a = 1.0f - fade * fade;
            text->setColor(c);
        }
        co_await engine::NextFrame{};
        t += float(engine::Time::deltaTime());
    }
    // Must precede the despawn: the next spawn reads these values as its base, and would otherwise
    // start enlarged and nearly clear.
    self->transform().setLocalScale(base);
    if (sprite) sprite->setAlpha(alpha0);
    if (engine::Pools::exists("Particles") && engine::Pools::get("Particles").isSpawned(self)) {
        engine::Pools::get("Particles").despawn(self);
        co_return;
    }
    engine::Engine::get().destroy(self);
}

} // namespace content

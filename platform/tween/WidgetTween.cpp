/*
 * Moves a factor between 0 and 1 each frame and hands its eased value to the derived class through
 * apply(). play() sets direction and delay, update() spends frame time first on the delay and then
 * on the factor, and the style decides what happens at the ends.
 */
#include "platform/tween/WidgetTween.hpp"

#include <cmath>

#include "platform/core/Time.hpp"

namespace engine {

WidgetTween::WidgetTween(const WidgetTween& o)
    : Component(o), duration(o.duration), delay(o.delay), easing(o.easing), style(o.style),
      ignoreTimeScale(o.ignoreTimeScale), playOnStart(o.playOnStart), factor_(o.factor_) {}

void WidgetTween::play(bool forward) {
    // The delay is waited only when the play begins at its own starting end; from factor 0.4 it
    // moves at once.
    const bool atStart = forward ? factor_ <= 0 : factor_ >= 1;
    forward_ = forward;
    playing_ = true;
    delayLeft_ = atStart ? delay : 0;
    apply(ease(easing, factor_));
}

void WidgetTween::reset() { sample(forward_ ? 0.f : 1.f); }

void WidgetTween::restart() {
    forward_ = true;
    reset();
    play(true);
}

void WidgetTween::sample(float f) {
    factor_ = clamp01(f);
    apply(ease(easing, factor_));
}

void WidgetTween::start() {
    if (playOnStart && !playing_) playForward();
}

void WidgetTween::update() {
    if (!playing_) return;
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Time beyond the delay goes into motion: 0.1 s left in a 0.25 s frame moves by 0.15 s.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    const float step = duration > 0 ? dt / duration : 1.f;
    float f = factor_ + (forward_ ? step : -step);
    bool done = false;
    switch (style) {
    case Style::once:
        if (forward_ ? f >= 1 : f <= 0) {
            f = forward_ ? 1.f : 0.f;
            done = true;
        }
        f = clamp01(f);
        break;
    case Style::loop:
        f -= std::floor(f);
        break;
    case Style::pingPong:
        while (f > 1 || f < 0) {
            // Reflects off the end and turns round: 1.25 becomes 0.75, now running in reverse.
            f = f > 1 ? 2 - f : -f;
            forward_ = !forward_;
        }
        break;
    }
    factor_ = f;
    apply(ease(easing, factor_));
    if (!done) return;
    playing_ = false;
    Ref<Component> self(this);
    // Copied because a callback may change onFinished or destroy this component.
    const auto callbacks = onFinished;
    for (auto& cb : callbacks) {
        if (!self) return;
        if (cb) cb();
    }
}

} // namespace engine

#pragma once
// A tween that lives on a widget as a component: from, to, duration, delay,
// easing, played forward or in reverse (the toolkit's way of showing and
// hiding panels, pulsing buttons and fading markers).
//
// The component keeps a factor from 0 (the `from` end) to 1 (the `to` end).
// playForward() runs it towards 1, playReverse() towards 0, each from where it
// stands now, so reversing half-way turns back smoothly. The delay is waited
// once at the start of each play. Styles: once (stops at the end and runs
// onFinished), loop (starts over) and pingPong (bounces for ever).
// It advances in update() on the scaled clock (time scale 0 freezes it) unless
// ignoreTimeScale is set; a disabled component or inactive object holds still.
#include <functional>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/tween/Easing.hpp"

namespace engine {

class WidgetTween : public Component {
public:
    enum class Style { once, loop, pingPong };

    float duration = 1;
    float delay = 0;
    EaseType easing = kDefaultFluentEase;
    Style style = Style::once;
    bool ignoreTimeScale = false;
    bool playOnStart = false;
    // Run each time a play of style once reaches its end, either way.
    std::vector<std::function<void()>> onFinished;

    WidgetTween() = default;

    void playForward() { play(true); }
    void playReverse() { play(false); }
    void play(bool forward);
    // Puts the widget back at the start of its current direction (from for
    // forward, to for reverse); a play in progress goes on from there.
    void reset();
    // reset() then play forward: the usual "run it again".
    void restart();
    // Sets the factor and the widget at once, without playing.
    void sample(float factor);

    float factor() const { return factor_; }
    bool isPlaying() const { return playing_; }
    bool isForward() const { return forward_; }

    void start() override;
    void update() override;

protected:
    // Copies take the settings only; callbacks belong to whoever bound them.
    WidgetTween(const WidgetTween& o);
    // Set the widget for an eased factor (0 = from, 1 = to; may overshoot).
    virtual void apply(float eased) = 0;

private:
    float factor_ = 0;
    float delayLeft_ = 0;
    bool forward_ = true;
    bool playing_ = false;
};

} // namespace engine

#pragma once
// The widget tweens: position, scale, rotation and alpha of the object they sit on.
#include "platform/core/Math.hpp"
#include "platform/tween/WidgetTween.hpp"

namespace engine {

class TweenPosition : public Cloneable<TweenPosition, WidgetTween> {
public:
    Vec3 from{}, to{};
    bool worldSpace = false; // local position unless set

protected:
    void apply(float eased) override;
};

class TweenScale : public Cloneable<TweenScale, WidgetTween> {
public:
    Vec3 from{1, 1, 1}, to{1, 1, 1};

protected:
    void apply(float eased) override;
};

// Local euler angles in degrees.
class TweenRotation : public Cloneable<TweenRotation, WidgetTween> {
public:
    Vec3 from{}, to{};

protected:
    void apply(float eased) override;
};

// Drives every IAlphaTarget on the object (and below it with includeChildren).
class TweenAlpha : public Cloneable<TweenAlpha, WidgetTween> {
public:
    float from = 1, to = 1;
    bool includeChildren = false;

protected:
    void apply(float eased) override;
};

} // namespace engine

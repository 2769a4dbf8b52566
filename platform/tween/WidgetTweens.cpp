/*
 * Turns the eased factor from WidgetTween into a position, scale, rotation or alpha by
 * interpolating between from and to.
 */
#include "platform/tween/WidgetTweens.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/tween/AlphaTarget.hpp"

namespace engine {

namespace {
void setAlpha(SceneObject* o, float a, bool children) {
    forEachAlphaTarget(o, children, [a](Component&, IAlphaTarget& t) { t.setTweenAlpha(a); });
}
} // namespace

void TweenPosition::apply(float e) {
    const Vec3 p = Vec3::lerp(from, to, e);
    worldSpace ? transform().setPosition(p) : transform().setLocalPosition(p);
}

void TweenScale::apply(float e) { transform().setLocalScale(Vec3::lerp(from, to, e)); }

// Interpolates the angles themselves, not the shortest turn: 350 to 10 passes through 180 at
// factor 0.5.
void TweenRotation::apply(float e) { transform().setLocalEulerAngles(Vec3::lerp(from, to, e)); }

void TweenAlpha::apply(float e) { setAlpha(gameObject(), lerpf(from, to, e), includeChildren); }

} // namespace engine

/*
 * Maps a pointer position into the bar's own rectangle and hands the resulting fraction to
 * setValue, on a press and on each drag move.
 */
#include "platform/ui/Slider.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/UIRoot.hpp"
#include "platform/ui/Widget.hpp"

namespace engine {

float Slider::valueAt(Vec2 screen) const {
    Widget* bar = gameObject()->getComponent<Widget>();
    UIRoot* root = bar ? bar->root() : nullptr;
    if (!root) return value();
    const Vec3 world = root->screenToWorld(screen);
    const Vec3 local = transform().inverseTransformPoint(world);
    const Rect r = bar->localRect();
    // A press 50 into a bar 200 wide gives 0.25, or 0.75 when reversed. A bar without extent
    // counts as 0 before reversing, which avoids dividing by zero.
    float f = horizontal() ? (r.w > 0 ? (local.x - r.x) / r.w : 0) : (r.h > 0 ? (local.y - r.y) / r.h : 0);
    f = clamp01(f);
    return reversed() ? 1 - f : f;
}

void Slider::onPointerDown(const PointerEventData& e) { setValue(valueAt(e.position)); }

void Slider::onDragMove(const PointerEventData& e) { setValue(valueAt(e.position)); }

} // namespace engine

/*
 * Holds the table setters that do more than store one field; each writes straight into the record
 * that Tween later copies.
 */
#include "platform/tween/TweenArgs.hpp"

#include "platform/core/SceneObject.hpp"

namespace engine {

TweenArgs& TweenArgs::easing(const std::string& name) {
    r_.ease = easeFromNameOr(name, kDefaultTableEase);
    return *this;
}

// After no other coordinate, y(2) leaves the mask at y alone; x(1).y(2) leaves x and y, so z stays
// free.
TweenArgs& TweenArgs::coordinate(std::uint8_t a, float v) {
    // The first single coordinate narrows the tween to it; more widen it again.
    r_.axes = anyCoordinate_ ? static_cast<std::uint8_t>(r_.axes | a) : a;
    anyCoordinate_ = true;
    if (a == axis::x) r_.argument.x = v;
    if (a == axis::y) r_.argument.y = v;
    if (a == axis::z) r_.argument.z = v;
    return *this;
}

TweenArgs& TweenArgs::oncomplete(const std::string& method, SceneObject* target, std::any param) {
    r_.completeMethod = method;
    r_.completeTarget = Ref<SceneObject>(target);
    r_.completeTargetGiven = target != nullptr;
    r_.completeParam = std::move(param);
    return *this;
}

} // namespace engine

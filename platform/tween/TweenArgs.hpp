#pragma once
// The argument table of the table-driven tween calls (Tween::moveTo and the rest).
//
//   Tween::moveTo(obj, TweenArgs().position({0, -3, 0}).time(1).easing("easeOutBack")
//                                 .oncomplete("onCompelet"));
//
// Defaults: time 1 s, easing kDefaultTableEase (easeOutCubic), no delay, world
// space, no loop, alpha reaches children. "speed" replaces "time": the duration
// becomes distance / speed, measured when the tween starts (for a path, along
// the curve; for scale, in scale space; for rotation, in degrees).
// Setting x, y or z alone moves only that coordinate and leaves the others to
// whatever else drives them.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "platform/tween/TweenRecord.hpp"

namespace engine {

class TweenArgs {
public:
    // The target: a point (moveTo, scaleTo, rotateTo), an offset (moveBy, ...)
    // or a start (moveFrom, scaleFrom). position, scale and rotation are
    // interchangeable names for the same argument; amount reads better for by-calls and shakes.
    TweenArgs& position(Vec3 v) { return vector(v); }
    TweenArgs& scale(Vec3 v) { return vector(v); }
    TweenArgs& scale(float uniform) { return vector({uniform, uniform, uniform}); }
    TweenArgs& rotation(Vec3 degrees) { return vector(degrees); }
    TweenArgs& amount(Vec3 v) { return vector(v); }
    TweenArgs& x(float v) { return coordinate(axis::x, v); }
    TweenArgs& y(float v) { return coordinate(axis::y, v); }
    TweenArgs& z(float v) { return coordinate(axis::z, v); }
    // Fades (Tween::fadeTo / fadeFrom).
    TweenArgs& alpha(float a) { r_.argument.x = a; return *this; }
    TweenArgs& includeChildren(bool b) { r_.includeChildren = b; return *this; }
    // Value tweens (Tween::valueTo).
    TweenArgs& from(float v) { r_.fromValue = v; return *this; }
    TweenArgs& to(float v) { r_.toValue = v; return *this; }
    TweenArgs& onupdate(std::function<void(float, const std::any&)> fn, std::any param = {}) {
        r_.onUpdate = std::move(fn);
        r_.updateParam = std::move(param);
        return *this;
    }
    // A move through these points (a Catmull-Rom curve through each one).
    TweenArgs& path(std::vector<Vec3> points) {
        r_.shape = PathShape::catmullRom;
        r_.path = std::move(points);
        return *this;
    }

    TweenArgs& time(float seconds) { r_.time = seconds; r_.speed.reset(); return *this; }
    TweenArgs& speed(float unitsPerSecond) { r_.speed = unitsPerSecond; return *this; }
    TweenArgs& delay(float seconds) { r_.delay = seconds; return *this; }
    TweenArgs& easing(const std::string& name);
    TweenArgs& easing(EaseType type) { r_.ease = type; return *this; }
    TweenArgs& isLocal(bool local) { r_.local = local; return *this; }
    TweenArgs& loop(LoopType type, int count = -1) { r_.loop = type; r_.loopCount = count; return *this; }
    TweenArgs& ignoreTimeScale(bool b) { r_.unscaledTime = b; return *this; }

    // On completion, sends `method` (with `param` when given) to `target`, or to
    // the tweened object when no target is named. A target destroyed by then
    // gets nothing.
    TweenArgs& oncomplete(const std::string& method, SceneObject* target = nullptr, std::any param = {});
    TweenArgs& oncomplete(std::function<void()> fn) { r_.onComplete = std::move(fn); return *this; }

    const TweenRecord& record() const { return r_; }

private:
    TweenArgs& vector(Vec3 v) {
        r_.argument = v;
        r_.axes = axis::all;
        return *this;
    }
    TweenArgs& coordinate(std::uint8_t a, float v);
    TweenRecord r_;
    bool anyCoordinate_ = false;
};

} // namespace engine

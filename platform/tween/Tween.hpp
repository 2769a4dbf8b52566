#pragma once
// Tweens: timed changes of position, scale, rotation, alpha or a plain value.
//
// All three call styles run on the one TweenEngine (see TweenEngine.hpp for
// timing, ownership and which of two tweens on one object wins):
//
//  * argument tables:  Tween::moveTo(obj, TweenArgs().position(p).time(1).easing("easeOutBack"));
//    returns the tween's id. Defaults in TweenArgs.hpp.
//  * fluent:           Tween::move(obj, p, 0.2f).setEase(EaseType::easeOutBack).setDelay(0.1f);
//    returns a TweenBuilder that converts to the id. Fluent tweens default to
//    linear easing and world space.
//  * widget tweens:    the TweenPosition / TweenScale / TweenAlpha / TweenRotation components.
//
// Cancelling (by id or by object) never runs a completion. Ids are never
// reused, so cancelling a finished tween's id is a harmless no-op.
#include <any>
#include <functional>
#include <string>

#include "platform/tween/TweenArgs.hpp"
#include "platform/tween/TweenRecord.hpp"

namespace engine {

class SceneObject;

// A tween just made by a fluent call; its setters adjust it until its first frame.
class TweenBuilder {
public:
    explicit TweenBuilder(TweenId id) : id_(id) {}
    TweenId id() const { return id_; }
    operator TweenId() const { return id_; }

    TweenBuilder& setEase(EaseType type);
    TweenBuilder& setEase(const std::string& name);
    TweenBuilder& setDelay(float seconds);
    TweenBuilder& setTime(float seconds);
    TweenBuilder& setSpeed(float unitsPerSecond);
    // There and back `roundTrips` times (for ever when <= 0), ending where it began.
    TweenBuilder& setLoopPingPong(int roundTrips = -1);
    // Plays `plays` times from the start (for ever when <= 0), ending at the target.
    TweenBuilder& setLoopCount(int plays);
    TweenBuilder& setLoopClamp() { return setLoopCount(-1); }
    TweenBuilder& setOnComplete(std::function<void()> fn);
    TweenBuilder& setOnComplete(const std::string& method, SceneObject* target = nullptr, std::any param = {});
    // The second argument of a value tween's update callback (the owner by default).
    TweenBuilder& setOnUpdateParam(std::any param);
    TweenBuilder& setOnUpdate(std::function<void(float, const std::any&)> fn);
    TweenBuilder& setIgnoreTimeScale(bool ignore);

private:
    TweenId id_;
};

class Tween {
public:
    using UpdateFn = std::function<void(float value, const std::any& userObject)>;

    // --- fluent
    static TweenBuilder move(SceneObject* obj, Vec3 to, float time);
    static TweenBuilder moveLocal(SceneObject* obj, Vec3 to, float time);
    static TweenBuilder moveX(SceneObject* obj, float to, float time);
    static TweenBuilder moveY(SceneObject* obj, float to, float time);
    // A cubic Bezier from p0 through the pull of c1 and c2 to p3 (world space).
    static TweenBuilder bezier(SceneObject* obj, Vec3 p0, Vec3 c1, Vec3 c2, Vec3 p3, float time);
    static TweenBuilder bezierLocal(SceneObject* obj, Vec3 p0, Vec3 c1, Vec3 c2, Vec3 p3, float time);
    static TweenBuilder scale(SceneObject* obj, Vec3 to, float time);
    static TweenBuilder rotate(SceneObject* obj, Vec3 toDegrees, float time);
    static TweenBuilder alpha(SceneObject* obj, float to, float time);
    // A value from `from` to `to`; onUpdate gets each value and the owner
    // object (a SceneObject*) or the param given with setOnUpdateParam. The
    // tween dies with its owner. Without an owner it runs until done or cancelled.
    static TweenBuilder value(SceneObject* owner, float from, float to, float time, UpdateFn onUpdate);
    static TweenBuilder value(float from, float to, float time, UpdateFn onUpdate);

    // --- argument tables
    static TweenId moveTo(SceneObject* obj, const TweenArgs& args);
    static TweenId moveBy(SceneObject* obj, const TweenArgs& args);
    static TweenId moveFrom(SceneObject* obj, const TweenArgs& args);
    static TweenId scaleTo(SceneObject* obj, const TweenArgs& args);
    static TweenId scaleBy(SceneObject* obj, const TweenArgs& args); // multiplies the scale (2 doubles it)
    static TweenId scaleFrom(SceneObject* obj, const TweenArgs& args);
    static TweenId rotateTo(SceneObject* obj, const TweenArgs& args); // degrees
    static TweenId rotateBy(SceneObject* obj, const TweenArgs& args); // degrees (360 = one full turn)
    static TweenId fadeTo(SceneObject* obj, const TweenArgs& args);
    static TweenId fadeFrom(SceneObject* obj, const TweenArgs& args);
    // from/to with onupdate; the update callback's second argument is the
    // onupdate param, or the object when none was given.
    static TweenId valueTo(SceneObject* obj, const TweenArgs& args);
    // Shakes the position by up to `amount` per axis, fading out over the
    // time, and puts the object back where it was.
    static TweenId shakePosition(SceneObject* obj, const TweenArgs& args);

    // --- control
    static bool cancel(TweenId id);
    static int cancelAll(SceneObject* obj, bool includeChildren = false);
    static bool isTweening(const SceneObject* obj);
    static bool isTweening(TweenId id);
    static size_t activeCount();

private:
    static TweenId table(SceneObject* obj, const TweenArgs& args, TweenChannel channel, TweenMode mode);
    static TweenBuilder fluent(TweenRecord r);
};

} // namespace engine

/*
 * Translates the fluent and table calls into tween records and hands them to the engine, which
 * does the timing and the writing. A fluent call adds its record at once and returns a builder
 * holding just the id; each setter then looks the live record up again and edits it in place. A
 * table call copies a record that is already filled in, stamps the target, channel and mode on it
 * and returns the id. Id 0 stands for a tween that was refused.
 */
#include "platform/tween/Tween.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/tween/TweenEngine.hpp"

namespace engine {

namespace {

// Lets setters chain without null checks: an id the engine no longer knows, or the 0 of a refused
// tween, gets a shared throwaway record. The reference is for immediate use, since the next miss
// resets that record.
TweenRecord& editable(TweenId id) {
    // Setters on a tween that has already ended have nothing to change.
    static TweenRecord scratch;
    TweenRecord* r = TweenEngine::current().find(id);
    if (r) return *r;
    scratch = TweenRecord{};
    return scratch;
}

// A null object is let through here; fluent() is where an owned record without a target is turned
// away.
TweenRecord fluentRecord(SceneObject* obj, TweenChannel channel, float time) {
    TweenRecord r;
    r.target = Ref<SceneObject>(obj);
    r.owned = true;
    r.channel = channel;
    r.time = time;
    r.ease = kDefaultFluentEase;
    return r;
}

bool refuseNull(SceneObject* obj, const char* call) {
    if (obj) return false;
    Log::warning(std::string("Tween ") + call + " was given no object; nothing moves");
    return true;
}

} // namespace

// ------------------------------------------------------------ builder

TweenBuilder& TweenBuilder::setEase(EaseType type) {
    editable(id_).ease = type;
    return *this;
}
// An unknown name falls back to linear here, while the table form falls back to its own default.
TweenBuilder& TweenBuilder::setEase(const std::string& name) { return setEase(easeFromNameOr(name, kDefaultFluentEase)); }
TweenBuilder& TweenBuilder::setDelay(float seconds) {
    editable(id_).delay = seconds;
    return *this;
}
TweenBuilder& TweenBuilder::setTime(float seconds) {
    auto& r = editable(id_);
    r.time = seconds;
    // The engine prefers a speed over a time, so a speed set earlier has to go or this time would
    // be ignored.
    r.speed.reset();
    return *this;
}
TweenBuilder& TweenBuilder::setSpeed(float unitsPerSecond) {
    // The time stays in the record but has no effect while a speed is set.
    editable(id_).speed = unitsPerSecond;
    return *this;
}
TweenBuilder& TweenBuilder::setLoopPingPong(int roundTrips) {
    auto& r = editable(id_);
    r.loop = LoopType::pingPong;
    // Counted in round trips, not legs: 3 means six legs in the engine.
    r.loopCount = roundTrips;
    return *this;
}
TweenBuilder& TweenBuilder::setLoopCount(int plays) {
    auto& r = editable(id_);
    // A single play is an ordinary tween, and the engine does not read loopCount for
    // LoopType::none. Zero or less stays a loop and never ends by itself.
    r.loop = plays == 1 ? LoopType::none : LoopType::loop;
    r.loopCount = plays;
    return *this;
}
// Kept apart from the named method of the other overload: if both are set, both run, this function
// first.
TweenBuilder& TweenBuilder::setOnComplete(std::function<void()> fn) {
    editable(id_).onComplete = std::move(fn);
    return *this;
}
TweenBuilder& TweenBuilder::setOnComplete(const std::string& method, SceneObject* target, std::any param) {
    auto& r = editable(id_);
    r.completeMethod = method;
    r.completeTarget = Ref<SceneObject>(target);
    // Remembers that a target was named. If that target is gone by the end, the message is dropped
    // instead of going to the tweened object.
    r.completeTargetGiven = target != nullptr;
    r.completeParam = std::move(param);
    return *this;
}
TweenBuilder& TweenBuilder::setOnUpdateParam(std::any param) {
    editable(id_).updateParam = std::move(param);
    return *this;
}
TweenBuilder& TweenBuilder::setOnUpdate(std::function<void(float, const std::any&)> fn) {
    editable(id_).onUpdate = std::move(fn);
    return *this;
}
TweenBuilder& TweenBuilder::setIgnoreTimeScale(bool ignore) {
    auto& r = editable(id_);
    // Refused once the tween has begun, as its progress would jump. Before that the start must
    // move with the clock: created at 10 on the scaled clock while the unscaled one reads 50, it
    // would otherwise seem 40 seconds old at once.
    if (r.id != 0 && !r.begun && r.unscaledTime != ignore) {
        // Re-base the start on the other clock.
        r.unscaledTime = ignore;
        r.createdAt = ignore ? Time::unscaledTime() : Time::time();
    }
    return *this;
}

// ------------------------------------------------------------ fluent

TweenBuilder Tween::fluent(TweenRecord r) {
    // Only owned records need an object; an ownerless value tween passes. The builder with id 0
    // still accepts setters, which then change nothing that runs.
    if (r.owned && refuseNull(r.target.get(), "call")) return TweenBuilder(0);
    return TweenBuilder(TweenEngine::current().add(std::move(r)));
}

TweenBuilder Tween::move(SceneObject* obj, Vec3 to, float time) {
    auto r = fluentRecord(obj, TweenChannel::position, time);
    r.argument = to;
    return fluent(std::move(r));
}

TweenBuilder Tween::moveLocal(SceneObject* obj, Vec3 to, float time) {
    auto r = fluentRecord(obj, TweenChannel::position, time);
    r.argument = to;
    r.local = true;
    return fluent(std::move(r));
}

TweenBuilder Tween::moveX(SceneObject* obj, float to, float time) {
    auto r = fluentRecord(obj, TweenChannel::position, time);
    r.argument.x = to;
    // The mask leaves y and z to whatever else drives them, so a moveX and a moveY can run on one
    // object together.
    r.axes = axis::x;
    return fluent(std::move(r));
}

TweenBuilder Tween::moveY(SceneObject* obj, float to, float time) {
    auto r = fluentRecord(obj, TweenChannel::position, time);
    r.argument.y = to;
    r.axes = axis::y;
    return fluent(std::move(r));
}

TweenBuilder Tween::bezier(SceneObject* obj, Vec3 p0, Vec3 c1, Vec3 c2, Vec3 p3, float time) {
    auto r = fluentRecord(obj, TweenChannel::position, time);
    // The curve starts at p0 wherever the object is, so the object jumps there on the first frame
    // if it stands elsewhere.
    r.shape = PathShape::bezier;
    r.path = {p0, c1, c2, p3};
    return fluent(std::move(r));
}

TweenBuilder Tween::bezierLocal(SceneObject* obj, Vec3 p0, Vec3 c1, Vec3 c2, Vec3 p3, float time) {
    auto r = fluentRecord(obj, TweenChannel::position, time);
    r.shape = PathShape::bezier;
    r.path = {p0, c1, c2, p3};
    r.local = true;
    return fluent(std::move(r));
}

TweenBuilder Tween::scale(SceneObject* obj, Vec3 to, float time) {
    auto r = fluentRecord(obj, TweenChannel::scale, time);
    r.argument = to;
    return fluent(std::move(r));
}

TweenBuilder Tween::rotate(SceneObject* obj, Vec3 toDegrees, float time) {
    auto r = fluentRecord(obj, TweenChannel::rotation, time);
    r.argument = toDegrees;
    // Turns in the parent's space, unlike the other fluent calls that default to world space.
    r.local = true;
    return fluent(std::move(r));
}

TweenBuilder Tween::alpha(SceneObject* obj, float to, float time) {
    auto r = fluentRecord(obj, TweenChannel::alpha, time);
    r.argument.x = to;
    return fluent(std::move(r));
}

TweenBuilder Tween::value(SceneObject* owner, float from, float to, float time, UpdateFn onUpdate) {
    auto r = fluentRecord(owner, TweenChannel::value, time);
    r.fromValue = from;
    r.toValue = to;
    r.onUpdate = std::move(onUpdate);
    return fluent(std::move(r));
}

TweenBuilder Tween::value(float from, float to, float time, UpdateFn onUpdate) {
    auto r = fluentRecord(nullptr, TweenChannel::value, time);
    // Without this the null target would be refused here, and the engine would drop the tween on
    // its next pass.
    r.owned = false;
    r.fromValue = from;
    r.toValue = to;
    r.onUpdate = std::move(onUpdate);
    return fluent(std::move(r));
}

// ------------------------------------------------------------ argument tables

TweenId Tween::table(SceneObject* obj, const TweenArgs& args, TweenChannel channel, TweenMode mode) {
    // The shared end of the table calls below, which differ only in channel and mode. It works on
    // a copy of the record, so one TweenArgs can serve several objects.
    if (refuseNull(obj, "table call")) return 0;
    TweenRecord r = args.record();
    r.target = Ref<SceneObject>(obj);
    r.owned = true;
    r.channel = channel;
    r.mode = mode;
    // Paths apply to moveTo alone. Other calls drop the shape and use the plain argument, even if
    // a path was set.
    if (channel != TweenChannel::position || mode != TweenMode::to) r.shape = PathShape::none;
    if (r.shape == PathShape::catmullRom && r.path.empty()) {
        Log::warning("A path move was given no points; the object stays where it is");
        r.shape = PathShape::none;
        // A move by zero keeps the object in place, yet the tween still runs its time and its
        // completion.
        r.mode = TweenMode::by;
        r.argument = {};
    }
    return TweenEngine::current().add(std::move(r));
}

TweenId Tween::moveTo(SceneObject* o, const TweenArgs& a) { return table(o, a, TweenChannel::position, TweenMode::to); }
TweenId Tween::moveBy(SceneObject* o, const TweenArgs& a) { return table(o, a, TweenChannel::position, TweenMode::by); }
TweenId Tween::moveFrom(SceneObject* o, const TweenArgs& a) { return table(o, a, TweenChannel::position, TweenMode::from); }
TweenId Tween::scaleTo(SceneObject* o, const TweenArgs& a) { return table(o, a, TweenChannel::scale, TweenMode::to); }
TweenId Tween::scaleBy(SceneObject* o, const TweenArgs& a) { return table(o, a, TweenChannel::scale, TweenMode::by); }
TweenId Tween::scaleFrom(SceneObject* o, const TweenArgs& a) { return table(o, a, TweenChannel::scale, TweenMode::from); }
TweenId Tween::fadeTo(SceneObject* o, const TweenArgs& a) { return table(o, a, TweenChannel::alpha, TweenMode::to); }
TweenId Tween::fadeFrom(SceneObject* o, const TweenArgs& a) { return table(o, a, TweenChannel::alpha, TweenMode::from); }
TweenId Tween::valueTo(SceneObject* o, const TweenArgs& a) { return table(o, a, TweenChannel::value, TweenMode::to); }
// The engine handles shakes by channel and does not read the mode, so TweenMode::by has no effect
// of its own here.
TweenId Tween::shakePosition(SceneObject* o, const TweenArgs& a) { return table(o, a, TweenChannel::shake, TweenMode::by); }

TweenId Tween::rotateTo(SceneObject* o, const TweenArgs& a) { return table(o, a, TweenChannel::rotation, TweenMode::to); }

TweenId Tween::rotateBy(SceneObject* o, const TweenArgs& a) {
    // Turning by an amount is the same in either space; local keeps it exact.
    TweenArgs local = a;
    local.isLocal(true);
    return table(o, local, TweenChannel::rotation, TweenMode::by);
}

// ------------------------------------------------------------ control

bool Tween::cancel(TweenId id) { return id != 0 && TweenEngine::current().cancel(id); }
int Tween::cancelAll(SceneObject* obj, bool includeChildren) { return TweenEngine::current().cancelAll(obj, includeChildren); }
bool Tween::isTweening(const SceneObject* obj) { return TweenEngine::current().isTweening(obj); }
bool Tween::isTweening(TweenId id) { return id != 0 && TweenEngine::current().isTweening(id); }
size_t Tween::activeCount() { return TweenEngine::current().activeCount(); }

} // namespace engine

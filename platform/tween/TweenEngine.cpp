/*
 * Runs the tweens once per frame from a hook on the Tweens phase. A record waits until its delay
 * has passed, then begin() reads the object's state and fixes the start, end and duration; from
 * then on each pass works out progress from the clock and apply() writes the result. finish()
 * retires a record before it runs the completion. Callbacks may add or cancel tweens in the middle
 * of a pass, so ending a tween only marks it dead, and the sweep waits until the pass is over.
 */
#include "platform/tween/TweenEngine.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/tween/AlphaTarget.hpp"
#include "platform/tween/Curves.hpp"

namespace engine {

namespace {

// Slack against rounding, in seconds for the delay and in legs for the end, so a tween does not
// miss its frame by a hair.
constexpr double kEpsilon = 1e-6;

// Takes the masked coordinates from v and the rest from base: base (1, 2, 3), v (9, 9, 9) and the
// y mask give (1, 9, 3).
Vec3 withAxes(Vec3 base, Vec3 v, std::uint8_t axes) {
    if (axes & axis::x) base.x = v.x;
    if (axes & axis::y) base.y = v.y;
    if (axes & axis::z) base.z = v.z;
    return base;
}

Vec3 readVector(const TweenRecord& r, SceneObject* obj) {
    Transform& t = obj->transform();
    switch (r.channel) {
    // Scale is local whatever r.local says; the default branch serves both position and shake.
    // writeVector must make the same choices, or a value read in one space would be written in
    // another.
    case TweenChannel::scale: return t.localScale();
    case TweenChannel::rotation: return r.local ? t.localEulerAngles() : t.eulerAngles();
    default: return r.local ? t.localPosition() : t.position();
    }
}

void writeVector(const TweenRecord& r, SceneObject* obj, Vec3 v) {
    Transform& t = obj->transform();
    switch (r.channel) {
    case TweenChannel::scale: t.setLocalScale(v); break;
    case TweenChannel::rotation: r.local ? t.setLocalEulerAngles(v) : t.setEulerAngles(v); break;
    default: r.local ? t.setLocalPosition(v) : t.setPosition(v); break;
    }
}

// The state must never be 0, since xorshift would then stay at 0; add() sets the lowest bit for
// that reason.
float noise01(std::uint32_t& state) {
    // xorshift: the shake must not draw from the game's random source, whose
    // sequence the board's behaviour depends on.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The low 24 bits fit a float exactly, and the result can reach both 0 and 1.
    return static_cast<float>(state & 0xffffff) / static_cast<float>(0xffffff);
}

// Adds up 32 straight chords, so the result is a close estimate that does not exceed the true
// length. It needs four points.
float bezierLength(const std::vector<Vec3>& p) {
    float len = 0;
    Vec3 prev = p[0];
    for (int s = 1; s <= 32; ++s) {
        const Vec3 q = bezierPoint(p[0], p[1], p[2], p[3], static_cast<float>(s) / 32);
        len += Vec3::distance(prev, q);
        prev = q;
    }
    return len;
}

void collectAlphaTargets(SceneObject* obj, bool children, std::vector<std::pair<Ref<Component>, float>>& out) {
    forEachAlphaTarget(obj, children, [&](Component& c, IAlphaTarget& a) { out.emplace_back(Ref<Component>(&c), a.tweenAlpha()); });
}

// Each channel's start and end as the tween begins; each answers the
// distance the tween covers, which a tween given a speed takes its time from.
float beginValue(TweenRecord& r) {
    r.start = {r.fromValue, 0, 0};
    r.end = {r.toValue, 0, 0};
    return std::fabs(r.toValue - r.fromValue);
}

// Each target fades from, or back to, its own alpha, but the distance comes from the first one
// found and sets one duration for all. With no targets the tween still runs its time and
// completes.
float beginAlpha(TweenRecord& r, SceneObject* obj) {
    collectAlphaTargets(obj, r.includeChildren, r.alphaStarts);
    r.start = {r.alphaStarts.empty() ? 0 : r.alphaStarts.front().second, 0, 0};
    if (r.mode == TweenMode::from) r.start.x = r.argument.x;
    r.end = {r.mode == TweenMode::from ? r.start.x : r.argument.x, 0, 0};
    if (r.mode == TweenMode::from && !r.alphaStarts.empty()) return std::fabs(r.alphaStarts.front().second - r.argument.x);
    return std::fabs(r.end.x - r.start.x);
}

float beginPath(TweenRecord& r, Vec3 cur) {
    if (r.shape == PathShape::bezier) {
        r.resolvedPath = r.path;
        r.start = r.path.front();
        r.end = r.path.back();
        return bezierLength(r.resolvedPath);
    }
    // Begin where the object is, so a path whose first point lies
    // elsewhere does not make it jump.
    r.resolvedPath = r.path;
    // The tolerance avoids a tiny extra leg when the path already starts at the object. From (0,
    // 0, 0), points (1, 0, 0) and (2, 0, 0) become three points, and the added leg counts towards
    // the length a speed is measured on.
    if (r.resolvedPath.empty() || Vec3::distance(cur, r.resolvedPath.front()) > 1e-4f)
        r.resolvedPath.insert(r.resolvedPath.begin(), cur);
    r.spline = std::make_shared<CatmullRomPath>(r.resolvedPath);
    r.start = r.resolvedPath.front();
    r.end = r.resolvedPath.back();
    return r.spline->length();
}

// Coordinates outside the mask are the same in start and end, so they add nothing to the distance.
float beginVector(TweenRecord& r, Vec3 cur) {
    switch (r.mode) {
    case TweenMode::to:
        r.start = cur;
        r.end = withAxes(cur, r.argument, r.axes);
        break;
    case TweenMode::by: {
        r.start = cur;
        const Vec3 a = r.argument;
        // Scaling by an amount multiplies: a scale of (1, 2, 1) by (2, 2, 2) ends at (2, 4, 2).
        // Other channels add.
        const Vec3 target = r.channel == TweenChannel::scale ? Vec3{cur.x * a.x, cur.y * a.y, cur.z * a.z} : cur + a;
        r.end = withAxes(cur, target, r.axes);
        break;
    }
    case TweenMode::from:
        // The object jumps to the argument on its first frame and travels back to where it was.
        r.start = withAxes(cur, r.argument, r.axes);
        r.end = cur;
        break;
    }
    return Vec3::distance(r.start, r.end);
}

} // namespace

TweenEngine& TweenEngine::current() {
    // The frame hook owns the engine's state, so both end with the Engine.
    static std::weak_ptr<TweenEngine> current;
    if (auto live = current.lock()) return *live;
    auto made = std::make_shared<TweenEngine>();
    // The hook's capture is the one strong reference left after this returns; the static must stay
    // weak, or the records would outlive the Engine.
    Engine::get().addPhaseHook(FramePhase::Tweens, [made] { made->advance(); });
    current = made;
    return *made;
}

TweenId TweenEngine::add(TweenRecord record) {
    // Each record sits on the heap, so its address holds when records_ grows. byId_ and the
    // references used during a pass rely on that.
    auto r = std::make_unique<TweenRecord>(std::move(record));
    r->id = nextId_++;
    r->order = nextOrder_++;
    // The delay counts from this moment, not from the first frame.
    r->createdAt = r->unscaledTime ? Time::unscaledTime() : Time::time();
    r->noise = static_cast<std::uint32_t>(r->id * 2654435761u) | 1u;
    const TweenId id = r->id;
    byId_[id] = r.get();
    records_.push_back(std::move(r));
    return id;
}

TweenRecord* TweenEngine::find(TweenId id) {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

// The id stops resolving at once, but the record stays in memory because a pass or a callback
// further up may still be using it. A second call does nothing.
void TweenEngine::kill(TweenRecord& r) {
    if (r.dead) return;
    r.dead = true;
    byId_.erase(r.id);
    needsCompact_ = true;
}

bool TweenEngine::cancel(TweenId id) {
    TweenRecord* r = find(id);
    if (!r) return false;
    // Dead records are swept at the next pass; sweeping here would make a
    // burst of cancels quadratic.
    kill(*r);
    return true;
}

int TweenEngine::cancelAll(const SceneObject* object, bool includeChildren) {
    if (!object) return 0;
    int n = 0;
    for (auto& r : records_) {
        // Ownerless value tweens belong to no object, so only their id can cancel them. The count
        // covers just the tweens this call ended.
        if (r->dead || !r->owned) continue;
        const SceneObject* t = r->target.get();
        if (!t) continue;
        if (t == object || (includeChildren && t->transform().isChildOf(&object->transform()))) {
            kill(*r);
            ++n;
        }
    }
    return n;
}

bool TweenEngine::isTweening(const SceneObject* object) const {
    if (!object) return false;
    // A tween still waiting out its delay counts as running.
    return std::any_of(records_.begin(), records_.end(),
                       [&](auto& r) { return !r->dead && r->owned && r->target.get() == object; });
}

bool TweenEngine::isTweening(TweenId id) const { return byId_.count(id) != 0; }

size_t TweenEngine::activeCount() const { return byId_.size(); }

void TweenEngine::compact() {
    if (!needsCompact_) return;
    // remove_if keeps the order of the survivors, so which of two tweens on one object writes last
    // in a pass stays the same.
    records_.erase(std::remove_if(records_.begin(), records_.end(), [](auto& r) { return r->dead; }), records_.end());
    needsCompact_ = false;
}

float TweenEngine::beginShake(TweenRecord& r, SceneObject* obj) const {
    r.start = r.end = readVector(r, obj);
    // Shakes that overlap share one rest: one begun while another still
    // moves the object would take the shaken position as its rest and
    // leave the object there when it ends.
    for (const auto& o : records_)
        if (o.get() != &r && !o->dead && o->begun && o->channel == TweenChannel::shake && o->local == r.local &&
            o->target.get() == obj) {
            r.start = r.end = o->start;
            break;
        }
    // With a speed, the strength of the shake stands in for distance.
    return r.argument.length();
}

// Runs on the first frame after the delay, not in add(), so the start reflects where the object is
// by then and setters can still change the record before it.
void TweenEngine::begin(TweenRecord& r, SceneObject* obj) {
    r.begun = true;
    float distance = 0;
    switch (r.channel) {
    case TweenChannel::value: distance = beginValue(r); break;
    case TweenChannel::alpha: distance = beginAlpha(r, obj); break;
    case TweenChannel::shake: distance = beginShake(r, obj); break;
    default:
        distance = r.shape == PathShape::bezier || r.shape == PathShape::catmullRom ? beginPath(r, readVector(r, obj))
                                                                                   : beginVector(r, readVector(r, obj));
        break;
    }
    if (r.speed) {
        if (*r.speed <= 0) {
            Log::warning("A tween's speed must be above 0; it ends at once");
            r.duration = 0;
        } else {
            // A distance of 6 at speed 3 lasts 2 seconds. An object already at its target gets 0
            // and finishes in this same pass.
            r.duration = distance / *r.speed;
        }
    } else {
        r.duration = std::max(0.f, r.time);
    }
}

// p is the eased position within the leg; linear is the uneased progress over all loops, which
// only shakes use.
void TweenEngine::apply(TweenRecord& r, SceneObject* obj, float linear, float p, bool finished) {
    switch (r.channel) {
    case TweenChannel::value: {
        if (!r.onUpdate) return;
        // Calls a copy, so the function stays alive while it runs even if it replaces the record's
        // callback.
        auto fn = r.onUpdate;
        fn(lerpf(r.start.x, r.end.x, p), r.updateParam.has_value() || !obj ? r.updateParam : std::any(obj));
        return;
    }
    case TweenChannel::alpha:
        for (auto& [ref, own] : r.alphaStarts) {
            // A cast of a null pointer gives null, so a component that has gone is skipped and the
            // others carry on.
            auto* a = dynamic_cast<IAlphaTarget*>(ref.get());
            if (!a) continue;
            a->setTweenAlpha(r.mode == TweenMode::from ? lerpf(r.argument.x, own, p) : lerpf(own, r.end.x, p));
        }
        break;
    case TweenChannel::shake: {
        Vec3 v = r.start;
        if (!finished) {
            // Strength falls with overall progress and ignores the easing: an amount of 0.4 at
            // 0.75 leaves at most 0.1 each way. The last frame skips the offset and so writes the
            // exact rest position.
            const Vec3 amount = r.argument * (1 - linear);
            const Vec3 offset{(noise01(r.noise) * 2 - 1) * amount.x, (noise01(r.noise) * 2 - 1) * amount.y,
                              (noise01(r.noise) * 2 - 1) * amount.z};
            v = withAxes(v, v + offset, r.axes);
        }
        writeVector(r, obj, v);
        break;
    }
    default: {
        Vec3 v;
        if (r.shape == PathShape::bezier) {
            const auto& q = r.resolvedPath;
            v = bezierPoint(q[0], q[1], q[2], q[3], p);
        } else if (r.shape == PathShape::catmullRom) {
            v = r.spline->at(p);
        } else {
            // Reads the object afresh instead of using the start, so coordinates outside the mask
            // keep what other tweens wrote this frame.
            v = withAxes(readVector(r, obj), Vec3::lerp(r.start, r.end, p), r.axes);
        }
        writeVector(r, obj, v);
        break;
    }
    }
    if (r.onUpdate) {
        auto fn = r.onUpdate;
        // Outside value tweens the callback gets the eased progress, not the position or alpha.
        fn(p, r.updateParam.has_value() ? r.updateParam : std::any(obj));
    }
}

void TweenEngine::finish(TweenRecord& r) {
    SceneObject* obj = r.target.get();
    // Retired first, so a completion that asks sees this tween as over and can start another on
    // the same object.
    kill(r);
    auto done = std::move(r.onComplete);
    if (done) done();
    if (r.completeMethod.empty()) return;
    SceneObject* receiver = r.completeTargetGiven ? r.completeTarget.get() : obj;
    if (receiver && !receiver->isDestroying()) {
        const std::string method = r.completeMethod;
        const std::any param = r.completeParam;
        receiver->sendMessage(method, param);
    }
}

void TweenEngine::advance() {
    // Index loop: completions may add tweens (they run in this pass too, from
    // their first frame) and cancel any, so no iterator is held across them.
    for (size_t i = 0; i < records_.size(); ++i) {
        TweenRecord& r = *records_[i];
        if (r.dead) continue;
        SceneObject* obj = r.target.get();
        // A tween whose owner has gone ends without its completion. This must come before begin()
        // and apply(), which use obj.
        if (r.owned && (!obj || obj->isDestroying())) {
            kill(r);
            continue;
        }
        const double now = r.unscaledTime ? Time::unscaledTime() : Time::time();
        // Measured from the creation time, not summed per frame, so long or uneven frames cause no
        // drift.
        const double elapsed = now - r.createdAt - r.delay;
        if (elapsed < -kEpsilon) continue;
        if (!r.begun) begin(r, obj);

        bool finished = false;
        bool backward = false;
        double t = 1;     // progress within the current leg
        double overall = 1;
        if (r.duration <= 0) {
            finished = true;
            // A ping-pong without length ends where it began: t stays 1 and backward turns that
            // into 0. Endless loops end here too, which avoids a division by zero.
            backward = r.loop == LoopType::pingPong;
        } else {
            // Counts legs as a fraction: 5 seconds at a duration of 2 is 2.5 legs, halfway through
            // the third.
            const double legs = std::max(0.0, elapsed) / r.duration;
            const int count = r.loopCount;
            switch (r.loop) {
            case LoopType::none:
                finished = legs + kEpsilon >= 1;
                t = std::min(legs, 1.0);
                overall = t;
                break;
            case LoopType::loop:
                finished = count > 0 && legs + kEpsilon >= count;
                // At exactly 3 of 3 plays the fraction would be 0 and put the object back at the
                // start, so the end is forced to 1.
                t = finished ? 1 : legs - std::floor(legs);
                overall = count > 0 ? std::min(1.0, legs / count) : 0;
                break;
            case LoopType::pingPong: {
                finished = count > 0 && legs + kEpsilon >= 2.0 * count;
                const double leg = std::floor(legs);
                t = finished ? 1 : legs - leg;
                // Odd legs run back: 1.25 legs means a quarter of the way home, so linear easing
                // gives p = 0.75. A finished tween counts as backward to land on the start.
                backward = finished || static_cast<long long>(leg) % 2 == 1;
                // An endless tween has no overall progress, so it reports 0 and a looping shake
                // keeps its full strength.
                overall = count > 0 ? std::min(1.0, legs / (2.0 * count)) : 0;
                break;
            }
            }
        }
        const float eased = ease(r.ease, static_cast<float>(t));
        // The return leg is eased by its own progress, so an ease-out slows down on arrival at
        // either end.
        const float p = backward ? 1 - eased : eased;
        apply(r, obj, static_cast<float>(overall), p, finished);
        // The update callback may have cancelled this tween during apply(), and a cancelled tween
        // must not complete.
        if (finished && !r.dead) finish(r);
    }
    // No reference into records_ is in use any more, so the dead can be freed.
    compact();
}

} // namespace engine

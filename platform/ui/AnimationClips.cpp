/*
 * Plays keyframed clips by name: play() resets the time, poses the object and fires the events at
 * 0, then update() moves the time on, samples the tracks and fires the events passed since the
 * last frame. Event handlers run in the middle of this and may stop, switch or destroy the player,
 * so fireEvents() reports whether playback still stands and update() gives up when it does not.
 * The clip is looked up by name each frame, so the name in current_ is what ties a playback to its
 * clip.
 */
#include "platform/ui/AnimationClips.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Widget.hpp"

namespace engine {

// Needs keys sorted by time. Keys (0, 0) and (2, 10) give 2.5 at 0.5. Two inner keys at the same
// time make a step: the earlier one is read at that time, the later one just after it.
float ClipTrack::sample(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const ClipKey& a = keys[i - 1];
        const ClipKey& b = keys[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            return span > 0 ? lerpf(a.value, b.value, (t - a.time) / span) : b.value;
        }
    }
    return keys.back().value;
}

AnimationClip& AnimationClip::track(ClipProperty p, std::vector<ClipKey> keys, std::string path) {
    // A stable sort keeps keys of equal time in the order given, which decides the direction of a
    // step.
    std::stable_sort(keys.begin(), keys.end(), [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
    tracks.push_back({std::move(path), p, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::event(float time, std::string method, std::any argument) {
    events.push_back({time, std::move(method), std::move(argument)});
    // Events at the same time fire in the order they were added.
    std::stable_sort(events.begin(), events.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    return *this;
}

void AnimationClips::addClip(AnimationClip clip) {
    for (AnimationClip& c : clips_)
        if (c.name == clip.name) {
            // A clip replaced while it plays carries on from the current time with the new tracks.
            c = std::move(clip);
            return;
        }
    clips_.push_back(std::move(clip));
}

bool AnimationClips::hasClip(const std::string& name) const { return clip(name) != nullptr; }

const AnimationClip* AnimationClips::clip(const std::string& name) const {
    for (const AnimationClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

bool AnimationClips::play(const std::string& name) {
    // An unknown name leaves the clip already playing untouched.
    const AnimationClip* c = clip(name);
    if (!c) {
        Log::warning("The animation state " + name + " could not be played because it couldn't be found!");
        return false;
    }
    current_ = name;
    time_ = 0;
    playing_ = true;
    // A handler that calls addClip() may reallocate clips_ and leave c dangling.
    const AnimationClip clipCopy = *c;
    apply(clipCopy, 0);
    // Closed range from 0 to 0, since update() excludes the start of its range and would miss
    // events at 0.
    fireEvents(clipCopy, 0, 0, true);
    return true;
}

void AnimationClips::stop() { playing_ = false; }

void AnimationClips::start() {
    if (!playAutomatically.empty()) play(playAutomatically);
}

void AnimationClips::update() {
    if (!playing_) return;
    const AnimationClip* c = clip(current_);
    if (!c) {
        playing_ = false;
        return;
    }
    const AnimationClip clipCopy = *c; // handlers may add clips
    const float from = time_;
    float left = Time::deltaTime();
    // A looping clip of length 0 would never leave the lap loop, so it takes the path below and
    // stops.
    if (clipCopy.loop && clipCopy.length > 0) {
        float cur = from;
        // Each lap passed in this frame fires its events.
        while (cur + left >= clipCopy.length) {
            // With length 1, time 0.75 and 0.5 s to spend, this lap uses 0.25 s, fires the events
            // after 0.75 up to 1 and those at 0, and leaves 0.25 s for the next.
            left -= clipCopy.length - cur;
            if (!fireEvents(clipCopy, cur, clipCopy.length, false)) return;
            cur = 0;
            time_ = 0;
            if (!fireEvents(clipCopy, 0, 0, true)) return;
        }
        time_ = cur + left;
        apply(clipCopy, time_);
        fireEvents(clipCopy, cur, time_, false);
        return;
    }
    time_ = std::min(from + left, clipCopy.length);
    apply(clipCopy, time_);
    if (!fireEvents(clipCopy, from, time_, false)) return;
    // The time is read again after the handlers: one that replayed this clip has set it back to 0,
    // so it keeps playing.
    if (time_ >= clipCopy.length) playing_ = false;
}

void AnimationClips::apply(const AnimationClip& c, float t) {
    for (const ClipTrack& tr : c.tracks) {
        SceneObject* o = tr.path.empty() ? gameObject() : gameObject()->findChild(tr.path);
        if (!o) continue;
        const float v = tr.sample(t);
        Transform& x = o->transform();
        // Read anew for each track, so an X track and a Y track on one object keep each other's
        // result.
        Vec3 p = x.localPosition(), s = x.localScale(), r = x.localEulerAngles();
        switch (tr.property) {
        case ClipProperty::PositionX: p.x = v; x.setLocalPosition(p); break;
        case ClipProperty::PositionY: p.y = v; x.setLocalPosition(p); break;
        case ClipProperty::PositionZ: p.z = v; x.setLocalPosition(p); break;
        case ClipProperty::ScaleX: s.x = v; x.setLocalScale(s); break;
        case ClipProperty::ScaleY: s.y = v; x.setLocalScale(s); break;
        case ClipProperty::ScaleZ: s.z = v; x.setLocalScale(s); break;
        case ClipProperty::RotationX: r.x = v; x.setLocalEulerAngles(r); break;
        case ClipProperty::RotationY: r.y = v; x.setLocalEulerAngles(r); break;
        case ClipProperty::RotationZ: r.z = v; x.setLocalEulerAngles(r); break;
        case ClipProperty::Alpha:
            if (auto* w = o->getComponent<Widget>()) w->setAlpha(v);
            break;
        case ClipProperty::Active:
            // The player's own object is skipped, as switching it off would also halt the update()
            // that drives the clip.
            if (o != gameObject() && o->activeSelf() != (v >= 0.5f)) o->setActive(v >= 0.5f);
            break;
        }
    }
}

bool AnimationClips::fireEvents(const AnimationClip& c, float from, float to, bool includeFrom) {
    Ref<AnimationClips> self(this);
    const std::string name = current_;
    const std::vector<ClipEvent> events = c.events;
    for (const ClipEvent& e : events) {
        // The start is normally excluded so that an event on a frame boundary fires once: frames 0
        // to 0.5 and 0.5 to 1 fire an event at 0.5 in the first only.
        const bool due = includeFrom ? (e.time >= from && e.time <= to) : (e.time > from && e.time <= to);
        if (!due) continue;
        gameObject()->sendMessage(e.method, e.argument);
        // A handler may stop the clip, start another one or destroy us.
        if (!self || !playing_ || current_ != name) return false;
    }
    return true;
}

} // namespace engine

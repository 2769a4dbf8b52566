#pragma once
// The one tween engine of a running Engine.
//
// Every tween is advanced once a frame in FramePhase::Tweens (after routines
// and invokes, before lateUpdate and drawing), on scaled time unless it asks
// for real time: time scale 0 freezes it. Progress is measured from the
// moment the tween was created, so a 1 s tween made at time T shows its
// eased value for (now - T) and ends on the first frame at or after T + 1.
//
// Start values are taken when the delay is over, on the tween's first frame
// (so a delayed move starts from wherever the object then is). Tweens run in
// creation order: when two tweens drive the same property of one object, the
// later-created one writes last and wins, each frame, until it ends.
//
// A tween belongs to its target object: it stops, without completing, once
// the object is destroyed. A tween runs on an inactive object too; pools
// cancel the tweens of what they take back. Completion callbacks run inside
// the pass and may start, cancel or destroy anything.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/tween/TweenRecord.hpp"

namespace engine {

class TweenEngine {
public:
    // The engine of the current Engine, made (and hooked into its frame) on first use.
    static TweenEngine& current();

    TweenId add(TweenRecord record);
    // The live record, or nullptr once it has ended or was cancelled.
    TweenRecord* find(TweenId id);
    // Stops a tween without its completion; false when it was not running.
    bool cancel(TweenId id);
    // Stops every tween of the object (and of its descendants when asked).
    int cancelAll(const SceneObject* object, bool includeChildren = false);
    bool isTweening(const SceneObject* object) const;
    bool isTweening(TweenId id) const;
    size_t activeCount() const;

    // One frame of every tween (the Tweens phase).
    void advance();

private:
    void begin(TweenRecord& r, SceneObject* obj);
    // A shake's rest, shared with the shakes of the object already going.
    float beginShake(TweenRecord& r, SceneObject* obj) const;
    void apply(TweenRecord& r, SceneObject* obj, float linear, float eased, bool finished);
    void finish(TweenRecord& r);
    void kill(TweenRecord& r);
    void compact();

    std::vector<std::unique_ptr<TweenRecord>> records_;
    std::unordered_map<TweenId, TweenRecord*> byId_;
    TweenId nextId_ = 1;
    std::uint64_t nextOrder_ = 1;
    bool needsCompact_ = false;
};

} // namespace engine

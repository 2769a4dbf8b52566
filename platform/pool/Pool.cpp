/*
 * Hands out copies and takes them back, reusing an idle copy of the same source before making a
 * new one. entries_ holds the state of each copy by instance id and order_ holds the same ids in
 * reuse order, so the two must change together. Each hand-out and return raises the copy's use
 * number, which lets a delayed despawn in pending_ be recognised as stale. Delayed despawns take
 * effect only when runDueDespawns() is called.
 */
#include "platform/pool/Pool.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/tween/Tween.hpp"

namespace engine {

namespace {
// Slack in seconds for rounding: with a due time of 2.0, a clock at 1.9999995 already counts as
// due.
constexpr double kTimeEpsilon = 1e-6;
}

Pool::Entry* Pool::entryOf(const SceneObject* object) {
    if (!object) return nullptr;
    auto it = entries_.find(object->instanceId());
    // The reference is compared as well as the id, so an entry that no longer refers to this
    // object does not match.
    if (it == entries_.end() || it->second.object.get() != object) return nullptr;
    return &it->second;
}

const Pool::Entry* Pool::entryOf(const SceneObject* object) const { return const_cast<Pool*>(this)->entryOf(object); }

// Drops copies that are gone or being destroyed. The predicate erases from entries_ while order_
// is compacted, which keeps both in step.
void Pool::prune() {
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [&](std::int64_t id) {
                                    auto it = entries_.find(id);
                                    if (it != entries_.end() && it->second.object && !it->second.object->isDestroying())
                                        return false;
                                    if (it != entries_.end()) entries_.erase(it);
                                    return true;
                                }),
                 order_.end());
}

SceneObject* Pool::spawn(const std::string& templatePath, Vec3 position, SceneObject* parent) {
    return spawnFrom("template:" + templatePath, nullptr, templatePath, position, parent);
}

SceneObject* Pool::spawn(SceneObject* original, Vec3 position, SceneObject* parent) {
    if (!original) {
        Log::error("Pool " + name_ + " was asked to spawn a copy of nothing");
        return nullptr;
    }
    // The prefix keeps the two kinds of source apart, so a template named "7" and an original with
    // id 7 do not share copies.
    return spawnFrom("object:" + std::to_string(original->instanceId()), original, {}, position, parent);
}

SceneObject* Pool::spawnFrom(const std::string& source, SceneObject* original, const std::string& path, Vec3 position,
                             SceneObject* parent) {
    // Must come first: entries_[id] below would create an empty entry for a missing id, and a dead
    // copy could be picked for reuse.
    prune();
    // order_ starts with the copy handed out longest ago. With A, B, C idle, a spawn takes A and
    // leaves B, C, A, so the next takes B even if A is already back.
    const auto idle = std::find_if(order_.begin(), order_.end(), [&](std::int64_t id) {
        const Entry& e = entries_[id];
        return !e.spawned && e.source == source;
    });
    if (idle != order_.end()) {
        const std::int64_t id = *idle;
        // Move it to the back, so idle copies are handed out oldest first.
        order_.erase(idle);
        order_.push_back(id);
        Entry& e = entries_[id];
        SceneObject* o = e.object.get();
        e.spawned = true;
        ++e.use;
        if (o->parent() != parent) o->setParent(parent, false);
        // Placed after the parent is settled and before activation, so onEnable sees the copy at
        // its new position.
        o->transform().setPosition(position);
        o->setActive(true);
        return o;
    }
    Engine& engine = Engine::get();
    SceneObject* made = original ? engine.instantiate(original, parent) : engine.instantiate(path, parent);
    if (!made) return nullptr;
    made->transform().setPosition(position);
    if (!made->activeSelf()) made->setActive(true);
    Entry e;
    e.object = Ref<SceneObject>(made);
    e.source = source;
    e.spawned = true;
    e.use = 1;
    entries_[made->instanceId()] = e;
    order_.push_back(made->instanceId());
    return made;
}

void Pool::takeBack(Entry& e) {
    SceneObject* o = e.object.get();
    // Marked idle before the object is touched, so a despawn() made while it is being deactivated
    // finds it idle and returns.
    e.spawned = false;
    ++e.use;
    if (!o || o->isDestroying()) return;
    // A tween left running would go on changing the idle copy, including the scale set next.
    Tween::cancelAll(o, true);
    o->transform().setLocalScale({1, 1, 1});
    o->setActive(false);
}

void Pool::despawn(SceneObject* object, float delaySeconds) {
    if (!object) return;
    Entry* e = entryOf(object);
    if (!e) {
        Log::warning("Pool " + name_ + " did not spawn '" + object->name() + "'; destroying it instead");
        Engine::get().destroy(object, std::max(0.f, delaySeconds));
        return;
    }
    if (!e->spawned) return;
    if (delaySeconds > 0) {
        // The copy counts as handed out until then. Several delayed despawns of one use may be
        // queued; the first to take effect makes the rest stale.
        pending_.push_back({object->instanceId(), e->use, Time::time() + delaySeconds});
        return;
    }
    takeBack(*e);
}

void Pool::runDueDespawns() {
    if (pending_.empty()) return;
    const double now = Time::time();
    std::vector<Pending> due;
    // Due entries end up behind the split in the order they were queued. They leave pending_
    // before any is processed, so a despawn() made during takeBack() can add to it without
    // disturbing the loop.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [&](const Pending& p) { return now + kTimeEpsilon < p.due; });
    due.assign(split, pending_.end());
    pending_.erase(split, pending_.end());
    for (const Pending& p : due) {
        auto it = entries_.find(p.objectId);
        if (it == entries_.end() || !it->second.object) continue;
        // For example, a despawn queued in use 1 is skipped if the copy came back (2) and went out
        // again (3).
        Entry& e = it->second;
        // A copy taken back early and handed out again is in a new use now.
        if (!e.spawned || e.use != p.use) continue;
        takeBack(e);
    }
}

// Only the bookkeeping goes, along with delayed despawns of the forgotten copies; the objects are
// not destroyed here.
void Pool::forgetOtherScenes(int sceneId) {
    prune();
    for (auto it = entries_.begin(); it != entries_.end();) {
        SceneObject* o = it->second.object.get();
        if (!o || o->sceneId() != sceneId) {
            order_.erase(std::remove(order_.begin(), order_.end(), it->first), order_.end());
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                  [&](const Pending& p) { return entries_.count(p.objectId) == 0; }),
                   pending_.end());
}

bool Pool::isSpawned(const SceneObject* object) const {
    const Entry* e = entryOf(object);
    return e && e->spawned;
}

bool Pool::owns(const SceneObject* object) const { return entryOf(object) != nullptr; }

int Pool::spawnedCount() const {
    int n = 0;
    for (auto& [id, e] : entries_)
        if (e.object && e.spawned) ++n;
    return n;
}

int Pool::despawnedCount() const {
    int n = 0;
    for (auto& [id, e] : entries_)
        if (e.object && !e.spawned) ++n;
    return n;
}

} // namespace engine

#pragma once
// A named pool of reusable copies (Pools::get("Pieces"), "Panels", "Particles", any name).
//
// spawn() hands out an inactive copy of the same template or original when
// the pool has one, and otherwise makes a new one with Engine::instantiate.
// The copy is placed (world position) under the given parent and made active,
// so onEnable runs on every spawn (awake and start only on the first).
//
// despawn() takes a copy back: it is made inactive (it then counts as
// inactive everywhere), its local scale is set to (1, 1, 1) and every tween on
// it and below it is cancelled, without completions. With a delay (scaled
// seconds) that happens once the delay is over. Despawning a copy twice, or
// despawning it late after it was already taken back and handed out again,
// does nothing: a copy is never in the pool twice. Something the pool never
// spawned is destroyed instead, with a warning.
//
// The copies belong to the scene: a scene load forgets every copy of the old
// scene. A copy destroyed by anyone else simply leaves the pool.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"

namespace engine {

class SceneObject;

class Pool {
public:
    explicit Pool(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // A copy of the registered template at `path`; nullptr when the template is unknown.
    SceneObject* spawn(const std::string& templatePath, Vec3 position, SceneObject* parent = nullptr);
    // A copy of `original` (a scene object used as the template).
    SceneObject* spawn(SceneObject* original, Vec3 position, SceneObject* parent = nullptr);
    void despawn(SceneObject* object, float delaySeconds = 0);

    // True for a copy of this pool that is handed out now.
    bool isSpawned(const SceneObject* object) const;
    bool owns(const SceneObject* object) const;
    int spawnedCount() const;
    int despawnedCount() const;

    // Engine side.
    void runDueDespawns();
    void forgetOtherScenes(int sceneId);

private:
    struct Entry {
        Ref<SceneObject> object;
        std::string source;
        bool spawned = false;
        std::uint64_t use = 0; // which hand-out a delayed despawn belongs to
    };
    struct Pending {
        std::int64_t objectId;
        std::uint64_t use;
        double due;
    };

    SceneObject* spawnFrom(const std::string& source, SceneObject* original, const std::string& path, Vec3 position,
                           SceneObject* parent);
    void takeBack(Entry& e);
    Entry* entryOf(const SceneObject* object);
    const Entry* entryOf(const SceneObject* object) const;
    void prune();

    std::string name_;
    std::unordered_map<std::int64_t, Entry> entries_; // by instance id
    std::vector<std::int64_t> order_;                 // reuse the oldest idle copy first
    std::vector<Pending> pending_;
};

} // namespace engine

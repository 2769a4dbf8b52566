/*
 * Keeps one set of named pools for the running Engine and ties its lifetime to it. The Tweens hook
 * holds the lasting shared pointer, while the static and the scene callback hold weak ones. Once
 * the hook is gone the set ends, and the next get() builds a new set with new hooks.
 */
#include "platform/pool/Pools.hpp"

#include <map>
#include <memory>

#include "platform/core/Engine.hpp"

namespace engine {

namespace {

struct PoolSet {
    std::map<std::string, std::unique_ptr<Pool>> pools;
};

PoolSet* currentSet(bool make) {
    // The frame hook owns the set, so the pools end with their Engine.
    static std::weak_ptr<PoolSet> current;
    if (auto live = current.lock()) return live.get();
    // exists() comes this way, so asking for a name creates no set and registers no hooks.
    if (!make) return nullptr;
    auto set = std::make_shared<PoolSet>();
    Engine& e = Engine::get();
    e.addPhaseHook(FramePhase::Tweens, [set] {
        for (auto& [name, pool] : set->pools) pool->runDueDespawns();
    });
    std::weak_ptr<PoolSet> weak = set;
    e.onSceneLoaded([weak](const SceneInfo& scene) {
        if (auto s = weak.lock())
            for (auto& [name, pool] : s->pools) pool->forgetOtherScenes(scene.id);
    });
    current = set;
    return set.get();
}

} // namespace

Pool& Pools::get(const std::string& name) {
    PoolSet* set = currentSet(true);
    // Each pool sits behind its own pointer, so a returned reference stays valid as names are
    // added, until the set ends.
    auto& slot = set->pools[name];
    if (!slot) slot = std::make_unique<Pool>(name);
    return *slot;
}

bool Pools::exists(const std::string& name) {
    PoolSet* set = currentSet(false);
    return set && set->pools.count(name) != 0;
}

} // namespace engine

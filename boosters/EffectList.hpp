#pragma once
// The particle effects a booster screen has spawned: each copy gets one
// lifetime, which ends it once its particles have run (a pooled copy keeps
// its first and counts again from each hand-out), and the list forgets the
// copies that have gone.
#include <vector>

#include "platform/core/Object.hpp"
#include "platform/core/Routine.hpp"

namespace engine {
class SceneObject;
}

namespace game {

using EffectRefs = std::vector<engine::Ref<engine::SceneObject>>;

// Shows a spawned copy, gives it its lifetime and keeps it in the list.
void keepEffect(EffectRefs& list, engine::SceneObject* copy);
// Every 5 s, drops the entries whose objects are gone, from the last to the first.
engine::Routine pruneEffects(EffectRefs& list);

} // namespace game

/*
 * Looks after spawned effect copies from their showing until their references have gone empty.
 */
#include "boosters/EffectList.hpp"

#include "level/Lifespan.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace game {

void keepEffect(EffectRefs& list, engine::SceneObject* copy) {
    if (!copy) return;
    copy->setActive(true);
    // The check for a Lifespan keeps a copy that comes round again from getting a second one.
    if (copy->getComponent<engine::ParticleSystem>() && !copy->getComponent<Lifespan>()) copy->addComponent<Lifespan>();
    list.emplace_back(copy);
}

engine::Routine pruneEffects(EffectRefs& list) {
    for (;;) {
        co_await engine::WaitForSeconds(5);
        // Going backwards, an erase moves only entries that were already looked at.
        for (size_t i = list.size(); i-- > 0;)
            if (!list[i]) list.erase(list.begin() + std::ptrdiff_t(i));
    }
}

} // namespace game

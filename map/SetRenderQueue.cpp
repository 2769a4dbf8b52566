#include "map/SetRenderQueue.hpp"

#include "platform/render/Renderable.hpp"

namespace game {

void SetRenderQueue::start() {
    // A sprite, a text or a particle system: whichever draws for this object.
    if (auto* r = getComponent<engine::Renderable>()) r->setSortingOrder(renderQueue - kDefaultQueue);
}

} // namespace game

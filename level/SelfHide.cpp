/*
 * Deactivates its own object; each enabling cancels a pending Hide first, so an old timer cannot
 * cut a new showing short.
 */
#include "level/SelfHide.hpp"

#include "platform/core/SceneObject.hpp"

namespace game {

SelfHide::SelfHide() { registerMethod("Hide", std::function<void()>([this] { Hide(); })); }

void SelfHide::onEnable() {
    if (hideAfter <= 0) return;
    cancelInvoke("Hide");
    invoke("Hide", hideAfter);
}

void SelfHide::Hide() { gameObject()->setActive(false); }

} // namespace game

/*
 * Starts one tween whose target comes from the scale found at start: (1.5, 1.5, 1) grows to (3, 3,
 * 1).
 */
#include "level/NoMoreMoves.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/tween/Tween.hpp"

namespace game {

void NoMoreMoves::start() {
    const engine::Vec3 s = transform().localScale();
    engine::Tween::scale(gameObject(), {s.x * 2, s.y * 2, s.z}, growSeconds).setEase(engine::EaseType::easeOutBounce);
}

} // namespace game

/*
 * Scales each turn by the frame time, so speed does not follow frame rate.
 */
#include "map/RotatingHalo.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"

namespace game {

void RotatingHalo::update() { transform().rotate({0, 0, kDegreesPerSecond * engine::Time::deltaTime()}); }

} // namespace game

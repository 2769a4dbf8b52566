#pragma once
// The whole-board hold of a power: every cell marked falling, so nothing
// drops or matches until the power has done its work.
#include "platform/core/Routine.hpp"

namespace game {

class GameManager;

namespace special {

// After `time` seconds (0: the next frame) sets isFalling on every cell of
// the running level (none outside a level, so it may outlive a step).
engine::Routine freezeBoard(float time, bool fall);
void setAllFalling(GameManager* gm, bool fall);

} // namespace special
} // namespace game

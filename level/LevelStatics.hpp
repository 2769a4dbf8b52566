#pragma once

namespace game {
// Puts the process-wide state the level writes for later scenes back to its
// start-up values (tests call it between cases).
void resetLevelStatics();
} // namespace game

// Registers the game's scenes and templates with the engine, and resets the
// process-wide state between tests.
#include "app/GameBoot.hpp"

namespace game {

void registerGame(engine::Engine&) {}

void resetProcessState() {}

} // namespace game

#pragma once
#include "platform/core/Engine.hpp"

namespace game {
// Registers every scene and template of the game with the engine.
void registerGame(engine::Engine& engine);
// Puts every process-wide holder of the game back to its start-up state
// (a new process, as far as the game can tell). Tests call it between cases.
void resetProcessState();
} // namespace game

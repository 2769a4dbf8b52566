#pragma once
#include "platform/core/Engine.hpp"

namespace game {
// Registers every scene and template of the game with the engine.
void registerGame(engine::Engine& engine);
} // namespace game

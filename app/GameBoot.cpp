// Registers the game's scenes and templates with the engine.
#include "app/GameBoot.hpp"

namespace game {

void registerGame(engine::Engine&) {}

} // namespace game

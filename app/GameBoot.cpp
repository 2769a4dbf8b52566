// Registers the game's scenes and templates with the engine, and resets the
// process-wide state between tests.
#include "app/GameBoot.hpp"

#include "content/scenes/LevelSceneBuilder.hpp"
#include "board/BoardStatics.hpp"

namespace game {

void registerGame(engine::Engine& engine) { content::registerLevelScenes(engine, 1, 5); }

void resetProcessState() { resetBoardStatics(); }

} // namespace game

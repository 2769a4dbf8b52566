// Registers the game's scenes and templates with the engine, and resets the
// process-wide state between tests.
#include "app/GameBoot.hpp"

#include "app/LaunchOptions.hpp"
#include "board/BoardStatics.hpp"
#include "content/scenes/LevelChooser.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "level/LevelStatics.hpp"
#include "state/GameDataManager.hpp"
#include "state/StateStatics.hpp"

namespace game {

void registerGame(engine::Engine& engine) {
    // The stored-data hub lives for the whole process, whatever scene comes first.
    GameDataManager::ensure();
    content::registerLevelScenes(engine, 1, 5);
    // Until the scrolling map is built, levels return to a plain level chooser.
    content::registerLevelChooserScene(engine);
}

void resetProcessState() {
    resetBoardStatics();
    resetStateStatics();
    resetLevelStatics();
    LaunchOptions::reset();
}

} // namespace game

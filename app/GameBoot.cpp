// Registers the game's scenes and templates with the engine, and resets the
// process-wide state between tests.
#include "app/GameBoot.hpp"

#include <filesystem>

#include "app/LaunchOptions.hpp"
#include "board/BoardStatics.hpp"
#include "boosters/PropertyData.hpp"
#include "content/scenes/FrontScenes.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "level/LevelSceneHooks.hpp"
#include "level/LevelStatics.hpp"
#include "pets/PetGameData.hpp"
#include "state/Commondata.hpp"
#include "state/GameDataManager.hpp"
#include "state/StateStatics.hpp"
#include "tutorial/Guidedata.hpp"

namespace game {

void registerGame(engine::Engine& engine) {
    installLevelSceneHooks();
    // The stored-data hub lives for the whole process, whatever scene comes first.
    GameDataManager::ensure();
    // A level is part of the game once its file exists; the map says the
    // others are not available yet.
    for (int n = 1; n <= Commondata::GameTotalLevelNumber; ++n)
        if (std::filesystem::exists(content::levelFilePath(n))) content::registerLevelScenes(engine, n, n);
    content::registerFrontScenes(engine);
}

void resetProcessState() {
    resetBoardStatics();
    Guidedata::reset();
    PropertyData::reset();
    PetGameData::reset();
    resetStateStatics();
    resetLevelStatics();
    LaunchOptions::reset();
}

} // namespace game

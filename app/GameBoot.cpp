// Registers the game's scenes and templates with the engine, and resets the
// process-wide state between tests.
#include "app/GameBoot.hpp"

#include "app/LaunchOptions.hpp"
#include "board/BoardStatics.hpp"
#include "content/scenes/FrontScenes.hpp"
#include "content/scenes/LevelEditorScene.hpp"
#include "content/scenes/LevelEditorWindow.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "content/scenes/LevelSceneHooks.hpp"
#include "level/LevelStatics.hpp"
#include "map/LuckySpin.hpp"
#include "services/social/ZemSampleListener.hpp"
#include "services/promo/CrossPromoController.hpp"
#include "services/promo/MoreAppsHandler.hpp"
#include "state/Commondata.hpp"
#include "state/GameDataManager.hpp"
#include "state/StateStatics.hpp"
#include "tutorial/Guidedata.hpp"

namespace game {

void registerGame(engine::Engine& engine) {
    installLevelSceneHooks();
    // The stored-data hub lives for the whole process, whatever scene comes first.
    GameDataManager::ensure();
    // Every level has its scene; one whose file is missing (a content folder
    // given by CANDY_GROVE_CONTENT) is refused by the builder, and the map
    // offers it as not available.
    content::registerLevelScenes(engine, 1, Commondata::GameTotalLevelNumber);
    content::registerFrontScenes(engine);
    content::registerLevelEditorScene(engine);
}

void resetProcessState() {
    resetBoardStatics();
    Guidedata::reset();
    resetStateStatics();
    resetLevelStatics();
    LaunchOptions::reset();
    LuckySpin::resetStatics();
    content::LevelEditorSession::get().close();
    content::EditorChoices::get() = {};
    ZemSampleListener::resetStatics();
    promo::MoreAppsHandler::resetStatics();
    promo::CrossPromoController::resetStatics();
}

} // namespace game

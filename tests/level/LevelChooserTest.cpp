// The level chooser the levels return to: open and locked levels, stars, and starting a level.
#include "tests/level/LevelTestSupport.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/UISprite.hpp"
#include "state/GameDataManager.hpp"

using namespace level_tests;

namespace {

// Loads the chooser scene and reads its buttons and stars by their object paths, with progress
// taken from GameDataManager. A missing button comes back as null, so a test has to be sure of it
// before asking whether it is enabled.
engine::Button* levelButton(int n) {
    engine::SceneObject* o = engine::Engine::get().find("UI Root/Levels/Level " + std::to_string(n));
    return o ? o->getComponent<engine::Button>() : nullptr;
}

std::string starLook(int level, int star) {
    engine::SceneObject* o = engine::Engine::get().find("UI Root/Levels/Level " + std::to_string(level) + "/Star " + std::to_string(star));
    auto* s = o ? o->getComponent<engine::UISprite>() : nullptr;
    return s ? s->spriteName() : "<none>";
}

} // namespace

TEST_F(LevelTest, ChooserOpensTheNewestLevelAndStoresTheChoice) {
    testing_support::UiInput input(h());
    h().engine().loadSceneNow("LevelScene");
    h().step();
    ASSERT_NE(levelButton(1), nullptr);
    // A locked level still has its button, only disabled, so level 5 is found even in a fresh
    // game.
    ASSERT_NE(levelButton(5), nullptr);
    EXPECT_TRUE(levelButton(1)->isEnabled());
    EXPECT_FALSE(levelButton(2)->isEnabled()) << "a fresh game has only the first level open";

    ASSERT_TRUE(input.clickWidget("UI Root/Levels/Level 1"));
    h().step();
    // A level's scene is named by its number as text, and the choice is also stored in the hub.
    EXPECT_EQ(h().engine().activeScene().name, "1");
    EXPECT_EQ(game::GameDataManager::Instance->getLevelNumber(), 1);
}

TEST_F(LevelTest, ChooserShowsStarsAndOpensTheNextLevelAfterAWin) {
    auto* hub = game::GameDataManager::Instance.get();
    ASSERT_NE(hub, nullptr);
    hub->setLevelNum(1); // level 1 won: the newest open level is 2
    h().engine().loadSceneNow("LevelScene");
    h().step();
    EXPECT_TRUE(levelButton(2)->isEnabled());
    EXPECT_FALSE(levelButton(3)->isEnabled());
    // Level 2 is open but not yet won, so its first star is still the empty sprite.
    EXPECT_EQ(starLook(2, 1), "star_empty");
}

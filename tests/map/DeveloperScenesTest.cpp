// The developer scenes and the menu's background choice: the start page
// leads to the map and quits while Escape is held; the level select opens a
// level's scene by its button's name; the title page shows the child alone
// until a pet is chosen.
#include "tests/map/FrontTestSupport.hpp"

#include "content/scenes/DeveloperScenes.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "map/FrontKit.hpp"
#include "harness/RenderHarness.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/ui/Button.hpp"
#include "state/GameDataManager.hpp"

using namespace front_tests;

TEST_F(FrontTest, TheStartPageLeadsToTheMapAndQuitsWhileEscapeIsHeld) {
    testing_support::RenderSession gfx(h());
    open(content::kStartPageScene);
    ASSERT_TRUE(input().clickWidget("UI Root/Start"));
    ASSERT_TRUE(stepUntilScene("LevelScene", 3));

    open(content::kStartPageScene);
    EXPECT_FALSE(engine::Graphics::get().quitRequested());
    input().pressKey(engine::Key::Escape); // down for one frame
    EXPECT_TRUE(engine::Graphics::get().quitRequested());
}

TEST_F(FrontTest, TheLevelSelectOpensTheLevelItsButtonIsNamedAfter) {
    // Every level has its file now: level 100 stands in for one without.
    game::front::setLevelFiles([](int n) { return n == 100 ? std::string("/nonexistent/100.json") : content::levelFilePath(n); });
    open(content::kLevelSelectScene);
    EXPECT_EQ(text("UI Root/Levels/3/Label"), "3");
    EXPECT_EQ(text("UI Root/Levels/100/Label"), "100");
    EXPECT_FALSE(e().find("UI Root/Levels/100")->getComponent<engine::Button>()->isEnabled()) << "level 100 has no file yet";
    ASSERT_TRUE(input().clickWidget("UI Root/Levels/3"));
    ASSERT_TRUE(stepUntilScene("3", 3));
}

TEST_F(FrontTest, TheTitlePageShowsTheChildAloneUntilAPetIsChosen) {
    open("MenuScene");
    EXPECT_TRUE(shown("UI Root/Title/Figure/Child"));
    EXPECT_FALSE(shown("UI Root/Title/Figure/ChildAndPets"));
    auto* hub = game::GameDataManager::Instance.get();
    hub->BuyPets(2);
    hub->SetCurrentPetId(2);
    restartProcess();
    open("MenuScene");
    EXPECT_FALSE(shown("UI Root/Title/Figure/Child"));
    EXPECT_TRUE(shown("UI Root/Title/Figure/ChildAndPets"));
}

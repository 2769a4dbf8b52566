// A level is played with a heart in hand: the lose dialog's retry after the
// last heart went does not start the level again, it goes by the map, which
// offers hearts first (as its level buttons do).
#include "tests/level/LevelTestSupport.hpp"
#include "tests/map/FrontTestSupport.hpp"

#include "game_harness/ScriptedInput.hpp"
#include "tests/board/PlaySupport.hpp"

using namespace front_tests;

TEST_F(FrontTest, RetryAfterTheLastHeartWentOpensTheHeartPanelOnTheMap) {
    const std::string file = board_tests::writeFixture(
        level_tests::paintedLevel(9, level_tests::kOneSwapBoard, level_tests::oneMoveGoals()).dump(), "last_heart_9");
    e().registerScene("9", 11, [file] { content::buildLevelScene(file, 9); });
    auto& hub = *game::GameDataManager::Instance;
    hub.setHeartNum(1);
    hub.setLevelNumber(9);
    open("9");
    game::GameManager* gm = game::RunningLevel::gm.get();
    ASSERT_NE(gm, nullptr);
    for (int i = 0; i < 600 && gm->gameState == game::GameState::GamePending; ++i) h().step();
    h().stepSeconds(0.3);
    testing_support::ScriptedInput script(h());
    ASSERT_TRUE(script.play(testing_support::dragLines(0, board_tests::cellOnScreen(gm, 2, 1), board_tests::cellOnScreen(gm, 3, 1))));
    for (int i = 0; i < 1200 && !shown("UI Root/BuyMore"); ++i) h().step();
    ASSERT_TRUE(input().clickWidget("UI Root/BuyMore/GiveUp"));
    ASSERT_EQ(game::Commondata::HeartNumber, 0) << "the loss took the last heart";
    h().stepSeconds(1.2);
    ASSERT_TRUE(input().clickWidget("UI Root/Lose/Buttons/ButtonGroup/Retry"));
    ASSERT_TRUE(stepUntilScene("LevelScene", 10)) << "the map, not the level again";
    h().stepSeconds(1.2);
    EXPECT_EQ(topPanel(), "PanelHeart");
    EXPECT_EQ(game::Commondata::HeartNumber, 0);
    EXPECT_EQ(hub.getLevelNumber(), 9) << "the level stays chosen";
}

// The daily panels drawn headless: the daily reward, the wheel mid-spin and
// the star rewards, kept in <temp>/front_screens/ for a look.
#include "tests/map/FrontTestSupport.hpp"

#include <filesystem>

#include "harness/RenderHarness.hpp"
#include "map/LuckySpin.hpp"
#include "platform/core/DateText.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"
#include "tutorial/Guidedata.hpp"

using namespace front_tests;
using testing_support::RenderSession;

// One map session serves all three panels in turn: the reward and the wheel are each closed before
// the next button of the bottom bar is tapped.
TEST_F(FrontTest, DailyPanelsDrawnHeadless) {
    RenderSession gfx(h());
    engine::Clock::setFixed(1772445600);
    // Must be set before the scene opens: the map offers the daily reward on arrival only while
    // this flag is up, and closing the panel clears it.
    game::GameData::rewardPanel = true;
    open("LevelScene");
    h().step(2);
    ASSERT_TRUE(shown("UI Root/PanelDailyReward"));
    gfx.graphics().saveScreenshot(testing_support::screenPath("front_screens", "daily_reward.png"));
    ASSERT_TRUE(input().clickWidget("UI Root/PanelDailyReward/Close"));

    ASSERT_TRUE(input().clickWidget("UI Root/BottomBar/Spin"));
    ASSERT_TRUE(input().clickWidget("UI Root/PanelLucky/Wheel/Spin"));
    // Eighty frames bring the wheel into mid-spin; the check after them makes sure the picture
    // catches it still turning.
    h().step(80);
    ASSERT_TRUE(game::LuckySpin::isRotation);
    gfx.graphics().saveScreenshot(testing_support::screenPath("front_screens", "lucky_wheel_spinning.png"));
    // Ends on the first frame the wheel stands still, and after 600 frames at the latest, so a
    // wheel that keeps turning cannot hang the test.
    for (int i = 0; i < 600 && game::LuckySpin::isRotation; ++i) h().step();
    h().step(30);
    gfx.graphics().saveScreenshot(testing_support::screenPath("front_screens", "lucky_wheel_prize.png"));
    h().stepSeconds(3.2);
    ASSERT_TRUE(input().clickWidget("UI Root/PanelLucky/Wheel/Close"));

    engine::Prefs::setInt("SnowTotalNumber", 30);
    ASSERT_TRUE(input().clickWidget("UI Root/BottomBar/Snow"));
    h().stepSeconds(1);
    gfx.graphics().saveScreenshot(testing_support::screenPath("front_screens", "star_rewards.png"));
    EXPECT_TRUE(shown("UI Root/PanelSnowMission/Reward"));
}

TEST_F(FrontTest, MissionsPanelDrawnHeadless) {
    RenderSession gfx(h());
    engine::Clock::setFixed(1772445600);
    // The start is stored as ticks in decimal text, 3 * 86400 = 259200 seconds before the pinned
    // present, so the clock has to be fixed first.
    engine::Prefs::setString("MissionData", std::to_string(engine::localTicksNow() - 3 * 86400 * engine::kTicksPerSecond));
    game::GameDataManager::Instance->setLevelNum(12);
    game::GameDataManager::Instance->UnlockMission(0, 1);
    open("LevelScene");
    ASSERT_TRUE(input().clickWidget("UI Root/BottomBar/Cookie"));
    h().stepSeconds(1.2);
    gfx.graphics().saveScreenshot(testing_support::screenPath("front_screens", "missions.png"));
    // Day 3: mission 0 won and claimable, 1 and 2 to buy, 3 counting down, 4 to 6 still to come.
    EXPECT_TRUE(shown("UI Root/PanelCookie/List/Cards/Card0/ButtonReward"));
    // One card stands for each state: 0 claimable, 1 to buy, 3 counting down, 6 still to come. The
    // covers differ by which child they show.
    EXPECT_TRUE(shown("UI Root/PanelCookie/List/Cards/Cover1/daoju 1"));
    EXPECT_TRUE(shown("UI Root/PanelCookie/List/Cards/Card3/time"));
    EXPECT_TRUE(shown("UI Root/PanelCookie/List/Cards/Cover6/daoju 2"));
}

TEST_F(FrontTest, SnowLevelPanelDrawnHeadless) {
    RenderSession gfx(h());
    game::GameDataManager& hub = *game::GameDataManager::Instance;
    auto& rows = *hub.data->level_infos;
    // Each row is stars, best score, times won, and its place in the list is the level number less
    // one. Appended to an empty list, the sixteen rows cover levels 1 to 16, with levels 4 and 12
    // left at no stars.
    for (int s : {1, 2, 3, 0, 2, 1, 3, 2, 1, 1, 2, 0, 2, 1, 3, 1}) rows.push_back({s, 1000, 1});
    hub.data->Set_level_infos();
    hub.setLevelNum(16);
    hub.SetisRated();
    game::Guidedata::guide_is_select_snow = game::Guidedata::guide_is_select_cookit = game::Guidedata::guide_is_select_spin = true;
    engine::Prefs::setInt("SnowTotalNumber", 20);
    open("LevelScene");
    ASSERT_TRUE(input().clickWidget("UI Root/BottomBar/Snow"));
    h().stepSeconds(1);
    ASSERT_TRUE(input().clickWidget("UI Root/PanelSnowMission/Collect"));
    h().stepSeconds(0.5);
    gfx.graphics().saveScreenshot(testing_support::screenPath("front_screens", "snow_levels.png"));
    // A level stroke 260 units to the left turns the grid to its next page; the half second after
    // it lets the page settle before the picture.
    input().drag({300, 420}, {40, 420}, 0.3);
    h().stepSeconds(0.5);
    gfx.graphics().saveScreenshot(testing_support::screenPath("front_screens", "snow_levels_page2.png"));
    EXPECT_TRUE(shown("UI Root/PanelSnow/Grid/Buttons/17"));
}

// The map's arrival rules and bars: the rate panel, the badges of the bottom
// bar, the marker's wait for a feature guide, and the way back to the menu.
#include "tests/map/FrontTestSupport.hpp"

#include "map/TitlePathMarker.hpp"
#include "platform/services/Services.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"
#include "state/TitlePath.hpp"
#include "tutorial/Guidedata.hpp"

using namespace front_tests;

namespace {

// These tests put the player's progress into the data manager, the Prefs or static flags, open the
// map, and read back what it shows. The order matters: the bars, badges and marker are checked as
// they stand after an arrival, so each changed value is followed by another open of LevelScene.
// The progress and flags are shared by the whole process, so a case sets again what the one before
// it left behind.
game::GameDataManager& hub() { return *game::GameDataManager::Instance; }

} // namespace

TEST_F(FrontTest, RatePanelOpensEveryFifthLevelUntilRated) {
    // The first number is levels won, so the newest level is one more: 4 won means level 5 and the
    // panel opens, 10 won means level 11 and it stays shut.
    const std::pair<int, bool> cases[] = {{3, false}, {4, true}, {9, true}, {10, false}};
    for (const auto& [won, opens] : cases) {
        hub().setLevelNum(won);
        open("LevelScene");
        EXPECT_EQ(shown("UI Root/RatePanel"), opens) << "newest level " << won + 1;
        EXPECT_EQ(game::GameData::isPanelOpen, opens);
        // The panel was never closed, so its flag is cleared by hand to keep it out of the next
        // case.
        game::GameData::isPanelOpen = false;
    }
    hub().setLevelNum(4);
    open("LevelScene");
    auto fakes = engine::Services::installFakes();
    ASSERT_TRUE(input().clickWidget("UI Root/RatePanel/Rate"));
    EXPECT_FALSE(shown("UI Root/RatePanel"));
    open("LevelScene");
    EXPECT_FALSE(shown("UI Root/RatePanel")) << "rated once, never asked again";
    engine::Services::reset();
}

TEST_F(FrontTest, BadgesCountWhatCanBeClaimed) {
    struct Case {
        int stars, claimed;
        bool snowShown;
        std::string snowCount;
    };
    // The badge shows milestones reached less those claimed. 400 stars reach 9, so 9 claimed hide
    // it; 100 stars reach 3, so 2 claimed leave "1".
    const Case cases[] = {{40, 0, true, "1"}, {400, 0, true, "9"}, {20, 0, false, ""}, {400, 9, false, ""}, {100, 2, true, "1"}};
    for (const Case& c : cases) {
        engine::Prefs::setInt("SnowTotalNumber", c.stars);
        engine::Prefs::setInt("SnowRewardNomber", c.claimed);
        open("LevelScene");
        EXPECT_EQ(shown("UI Root/BottomBar/Snow/Badge"), c.snowShown) << c.stars << " stars, " << c.claimed << " claimed";
        if (c.snowShown) {
            EXPECT_EQ(text("UI Root/BottomBar/Snow/Badge/bg/Label"), c.snowCount);
        }
        // Claiming spends no stars: with 9 claimed the bar still reads 400.
        EXPECT_EQ(text("UI Root/TopBar/Stars/Count"), std::to_string(c.stars));
    }
    // The day's free spin.
    EXPECT_TRUE(shown("UI Root/BottomBar/Spin/Badge"));
    engine::Prefs::setInt("DayIsLucky", 1);
    open("LevelScene");
    EXPECT_FALSE(shown("UI Root/BottomBar/Spin/Badge"));

    // Missions: only an open mission whose level is won counts.
    hub().setLevelNum(25); // levels 10 and 20 are won
    open("LevelScene");
    EXPECT_FALSE(shown("UI Root/BottomBar/Cookie/Badge")) << "no mission is open yet";
    // Missions count from 0: mission 0 needs level 10, mission 2 level 30. With 25 levels won,
    // only the first of these two is claimable.
    hub().UnlockMission(0, 1);
    hub().UnlockMission(2, 1); // needs level 30: not yet
    open("LevelScene");
    ASSERT_TRUE(shown("UI Root/BottomBar/Cookie/Badge"));
    EXPECT_EQ(text("UI Root/BottomBar/Cookie/Badge/bg/Label"), "1");
}

TEST_F(FrontTest, MarkerWaitsForTheMapGuideOfItsLevel) {
    struct Case {
        int chosen;
        bool walks;
    };
    // The missions guide shows at level 11, the stars' at 8, the wheel's at 5.
    for (const Case c : {Case{11, false}, Case{10, true}, Case{8, false}, Case{5, false}, Case{7, true}}) {
        hub().setLevelNum(c.chosen - 1);
        hub().setLevelNumber(c.chosen);
        // Without this, the cases for levels 5 and 10 would meet the rate panel, with 4 and 9
        // levels won.
        hub().SetisRated();
        game::TitlePath::isMoved = true;
        open("LevelScene");
        auto* marker = e().findObjectOfType<game::TitlePathMarker>();
        EXPECT_EQ(marker->walking(), c.walks) << "level " << c.chosen;
        // The request to walk is used up on arrival even when a guide holds the marker, so each
        // case sets it anew.
        EXPECT_FALSE(game::TitlePath::isMoved);
    }
    game::Guidedata::guide_is_select_cookit = true;
    hub().setLevelNum(10);
    hub().setLevelNumber(11);
    game::TitlePath::isMoved = true;
    open("LevelScene");
    EXPECT_TRUE(e().findObjectOfType<game::TitlePathMarker>()->walking()) << "once the guide was shown the marker walks";
}

TEST_F(FrontTest, BackButtonLeadsToTheMenusPetRoom) {
    open("LevelScene");
    ASSERT_TRUE(input().clickWidget("UI Root/BottomBar/Back"));
    h().stepSeconds(0.2);
    ASSERT_TRUE(stepUntilScene("MenuScene", 200));
    h().step();
    EXPECT_TRUE(shown("UI Root/Room"));
    EXPECT_FALSE(shown("UI Root/Title"));
    input().pressKey(engine::Key::Escape);
    EXPECT_TRUE(shown("UI Root/Title")) << "Escape goes on to the title page";
}

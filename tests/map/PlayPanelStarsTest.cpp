// The play panel's star row: the chosen level's best stars when it opens,
// and then following the stored level number by itself every sixth frame
// (none for a level without a record, a broken count leaves them).
#include "tests/map/FrontTestSupport.hpp"

#include "state/GameDataManager.hpp"

using namespace front_tests;

namespace {

class PlayPanelStarsTest : public FrontTest {
protected:
    PlayPanelStarsTest() {
        // Best results as the levels store them: 3, 2 and a broken 7 stars.
        engine::Prefs::setString("global_item_level_infos", "[[3,5000,1],[2,3000,1],[7,100,1]]");
        restartProcess();
        hub().setLevelNum(3);
        hub().SetisRated();
    }
    game::GameDataManager& hub() { return *game::GameDataManager::Instance; }
    std::string row() {
        std::string s;
        for (int i = 1; i <= 3; ++i) s += shown("UI Root/PanelPlay/bg2/Star " + std::to_string(i)) ? "*" : ".";
        return s;
    }
};

} // namespace

TEST_F(PlayPanelStarsTest, TheStarRowShowsTheStoredLevelsBestAndFollowsIt) {
    open("LevelScene");
    ASSERT_TRUE(input().clickWidget("UI Root/Map/Levels/2"));
    h().stepSeconds(0.7);
    ASSERT_TRUE(shown("UI Root/PanelPlay"));
    EXPECT_EQ(row(), "**.");

    hub().setLevelNumber(1);
    h().step(6);
    EXPECT_EQ(row(), "***");
    hub().setLevelNumber(4);
    h().step(6);
    EXPECT_EQ(row(), "...") << "no record, no stars";
    hub().setLevelNumber(1);
    h().step(6);
    hub().setLevelNumber(3);
    h().step(6);
    EXPECT_EQ(row(), "***") << "a count past three leaves the row as it was";
}

// The star milestones on the map: each pays once at its star count, in
// order, never again after a restart, and the panel stays sound after the
// ninth.
#include "harness/KilledWrites.hpp"
#include "tests/map/FrontTestSupport.hpp"

#include <filesystem>

#include "boosters/BoosterTags.hpp"
#include "platform/io/AppPaths.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"

using namespace front_tests;

namespace {

constexpr const char* kPanel = "UI Root/PanelSnowMission";

class StarMilestonesTest : public FrontTest {
protected:
    void openPanel(int stars) {
        engine::Prefs::setInt("SnowTotalNumber", stars);
        open("LevelScene");
        ASSERT_TRUE(input().clickWidget("UI Root/BottomBar/Snow"));
        h().step();
        ASSERT_TRUE(shown(kPanel));
    }
    // Coins and booster counts by tag 1 to 5.
    std::array<int, 6> wealth() {
        std::array<int, 6> w{game::Commondata::coin_count};
        for (int tag = 1; tag <= 5; ++tag) w[size_t(tag)] = game::BoosterTags::count(tag);
        return w;
    }
};

} // namespace

TEST_F(StarMilestonesTest, EachPaysOnceAtItsStarCount) {
    openPanel(39);
    // 21 stars reached, 40 not yet.
    EXPECT_TRUE(shown(std::string(kPanel) + "/Reward"));
    EXPECT_EQ(text(std::string(kPanel) + "/Need/num"), "21");
    std::array<int, 6> before = wealth();
    ASSERT_TRUE(input().clickWidget(std::string(kPanel) + "/Reward"));
    EXPECT_EQ(engine::Prefs::getInt("SnowRewardNomber"), 1);
    EXPECT_EQ(wealth()[2], before[2] + 1) << "one one-cell booster";
    EXPECT_FALSE(shown(std::string(kPanel) + "/Reward"));
    e().find(kPanel)->sendMessage("rewardBtnClick", {}, true); // a late second claim
    EXPECT_EQ(engine::Prefs::getInt("SnowRewardNomber"), 1) << "a second claim pays nothing";
    EXPECT_EQ(wealth()[2], before[2] + 1);
    h().stepSeconds(2.1);
    EXPECT_EQ(text(std::string(kPanel) + "/Need/num"), "40");
    EXPECT_EQ(text(std::string(kPanel) + "/Prize/Label"), "x800");
    EXPECT_TRUE(shown(std::string(kPanel) + "/Collect"));
    EXPECT_EQ(text(std::string(kPanel) + "/Caption"), "You will be rewarded by collecting");

    // Later, with every star: the other eight, each as its table says.
    restartProcess();
    openPanel(400);
    // Milestone after the claim: coins, then booster counts by tag.
    const std::array<int, 6> pays[8] = {{800}, {0, 0, 0, 1}, {0, 1}, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1}, {2500}, {0, 0, 3}, {0, 0, 0, 3}};
    for (int k = 0; k < 8; ++k) {
        before = wealth();
        ASSERT_TRUE(shown(std::string(kPanel) + "/Reward")) << "milestone " << k + 2;
        ASSERT_TRUE(input().clickWidget(std::string(kPanel) + "/Reward"));
        const std::array<int, 6> after = wealth();
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(after[i] - before[i], pays[k][i]) << "milestone " << k + 2 << " item " << i;
        h().stepSeconds(2.1);
    }
    EXPECT_EQ(engine::Prefs::getInt("SnowRewardNomber"), 9);
    EXPECT_FALSE(shown(std::string(kPanel) + "/Reward"));
    EXPECT_FALSE(shown(std::string(kPanel) + "/Collect"));
    EXPECT_EQ(text(std::string(kPanel) + "/Caption"), "All star rewards collected!");

    // After a restart nothing pays again.
    restartProcess();
    before = wealth();
    openPanel(400);
    EXPECT_FALSE(shown(std::string(kPanel) + "/Reward"));
    EXPECT_EQ(wealth(), before);
    ASSERT_TRUE(input().clickWidget(std::string(kPanel) + "/Close"));
    EXPECT_FALSE(shown(kPanel));
    EXPECT_FALSE(game::GameData::isPanelOpen);
}

// The last milestone is within reach of a player who wins every star the
// shipped levels give (three a level file), and not of one a star short.
TEST_F(StarMilestonesTest, TheLastIsReachedWithEveryStarOfTheShippedLevels) {
    int levels = 0;
    for (const auto& f : std::filesystem::directory_iterator(engine::AppPaths::contentPath("levels")))
        if (f.path().extension() == ".json") ++levels;
    ASSERT_GT(levels, 0);
    const int everyStar = 3 * levels;
    engine::Prefs::setInt("SnowRewardNomber", 8);
    openPanel(everyStar - 1);
    EXPECT_TRUE(shown(std::string(kPanel) + "/Collect")) << "a star short";
    EXPECT_FALSE(shown(std::string(kPanel) + "/Reward"));
    restartProcess();
    openPanel(everyStar);
    ASSERT_TRUE(shown(std::string(kPanel) + "/Reward")) << "every star of " << levels << " levels";
    EXPECT_EQ(text(std::string(kPanel) + "/Prize/Label"), "x3");
    const std::array<int, 6> before = wealth();
    ASSERT_TRUE(input().clickWidget(std::string(kPanel) + "/Reward"));
    EXPECT_EQ(wealth()[3], before[3] + 3) << "three 3-by-3 boosters";
    h().stepSeconds(2.1);
    EXPECT_EQ(text(std::string(kPanel) + "/Caption"), "All star rewards collected!");
}

// A milestone's mark and its prize are stored together wherever the game is killed.
TEST_F(StarMilestonesTest, AClaimKilledAnywhereIsStoredWholeOrNotAtAll) {
    openPanel(39);
    ASSERT_TRUE(shown(std::string(kPanel) + "/Reward"));
    testing_support::expectStoredWholeOrNotAtAll([&] { input().clickWidget(std::string(kPanel) + "/Reward"); },
                                                 "the first milestone");
}

// The bar's badge says a milestone is waiting only while one is: once it is
// taken the badge goes, whichever way the panel is left afterwards (here by
// "Win more stars" to the levels short of stars, then Back to the map).
TEST_F(StarMilestonesTest, TheBadgeGoesWithTheClaimWhicheverWayThePanelIsLeft) {
    engine::Prefs::setInt("SnowTotalNumber", 39);
    open("LevelScene");
    ASSERT_TRUE(shown("UI Root/BottomBar/Snow/Badge"));
    EXPECT_EQ(text("UI Root/BottomBar/Snow/Badge/bg/Label"), "1");
    ASSERT_TRUE(input().clickWidget("UI Root/BottomBar/Snow"));
    h().step();
    ASSERT_TRUE(input().clickWidget(std::string(kPanel) + "/Reward"));
    h().stepSeconds(4.1);
    ASSERT_TRUE(input().clickWidget(std::string(kPanel) + "/Collect"));
    h().stepSeconds(0.6);
    ASSERT_TRUE(shown("UI Root/PanelSnow"));
    input().pressKey(engine::Key::Escape);
    h().stepSeconds(0.5);
    ASSERT_FALSE(shown("UI Root/PanelSnow"));
    EXPECT_FALSE(shown("UI Root/BottomBar/Snow/Badge")) << "no milestone is waiting";
}

// The missions on the map, on a pinned clock: one released a day with today's
// open for free, earlier ones bought for coins, a 24-hour countdown that
// closes an open mission again, and the reward of a won level paid once.
#include "harness/KilledWrites.hpp"
#include "tests/map/FrontTestSupport.hpp"

#include "map/MissionManager.hpp"

#include "boosters/BoosterTags.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "level/GameUIManager.hpp"
#include "map/FrontKit.hpp"
#include "platform/core/DateText.hpp"
#include "map/MissionCountdown.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"

using namespace front_tests;

namespace {

constexpr const char* kCards = "UI Root/PanelCookie/List/Cards/";
constexpr int64_t kDay = 86400;
// Monday 2 March 2026, 10:00 UTC (the local zone is UTC).
constexpr int64_t kFirstLaunch = 1772445600;

class MissionsTest : public FrontTest {
protected:
    MissionsTest() {
        engine::Clock::setFixed(kFirstLaunch);
        engine::Prefs::setString("MissionData", std::to_string(engine::localTicksNow()));
    }
    game::GameDataManager& hub() { return *game::GameDataManager::Instance; }
    std::string card(int i, const std::string& child = {}) { return kCards + ("Card" + std::to_string(i)) + (child.empty() ? "" : "/" + child); }
    std::string cover(int i, const std::string& child = {}) {
        return kCards + ("Cover" + std::to_string(i)) + (child.empty() ? "" : "/" + child);
    }
    void openMissions() {
        open("LevelScene");
        ASSERT_TRUE(input().clickWidget("UI Root/BottomBar/Cookie"));
        h().stepSeconds(0.4); // it pops in
        ASSERT_TRUE(shown("UI Root/PanelCookie"));
    }
    // What card i shows: 'o' open (no cover), 'b' the buy cover, 'l' still to come.
    std::string looks() {
        std::string s;
        for (int i = 0; i < 7; ++i) s += !shown(cover(i)) ? 'o' : shown(cover(i, "daoju 1")) ? 'b' : shown(cover(i, "daoju 2")) ? 'l' : '?';
        return s;
    }
    int storedOpen(int i) {
        const auto& open = hub().MissionData->MissionLockOrNot.shared();
        return (*open)[size_t(i)];
    }
    void setCoins(int coins) { hub().addCoins(coins - game::Commondata::coin_count); }
};

} // namespace

TEST_F(MissionsTest, OneIsReleasedADayAndTodaysIsOpenForFree) {
    struct Case {
        int64_t offset; // from the first launch
        const char* looks;
        int day; // as logged
    };
    const Case cases[] = {
        {0, "ollllll", 0},          {2 * kDay + 5, "bbollll", 2}, {9 * kDay, "bbbbbbb", 9},
        {-kDay / 2, "ollllll", 0},  // the clock set back less than a day: still day 0
        {-2 * kDay, "lllllll", -2},  // more than a day back: nothing is released
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        restartProcess();
        engine::Clock::setFixed(kFirstLaunch + c.offset);
        openMissions();
        EXPECT_EQ(looks(), c.looks);
        EXPECT_TRUE(h().log().contains(engine::LogLevel::Plain, "====================" + std::to_string(c.day)));
    }
}

TEST_F(MissionsTest, NoStoredFirstLaunchStartsTheMissionsTodayInsteadOfOverflowing) {
    for (const char* stored : {"0", "not a number", "-5"}) {
        SCOPED_TRACE(stored);
        restartProcess();
        engine::Prefs::setString("MissionData", stored);
        openMissions();
        EXPECT_EQ(looks(), "ollllll");
        EXPECT_TRUE(h().log().contains(engine::LogLevel::Plain, "====================0"));
        EXPECT_EQ(engine::Prefs::getString("MissionData"), std::to_string(engine::localTicksNow()));
    }
}

TEST_F(MissionsTest, TheCountdownRunsADayThenClosesTheMissionAgain) {
    openMissions();
    ASSERT_TRUE(shown(card(0, "time")));
    EXPECT_FALSE(shown(card(0, "ButtonReward")));
    EXPECT_EQ(text(card(0, "time")), "24:0:0") << "a countdown that just started shows the whole day";
    EXPECT_EQ(engine::Prefs::getString("time0"), std::to_string(engine::localTicksNow() / engine::kTicksPerSecond));
    engine::Clock::advance(1);
    h().stepSeconds(1.05);
    EXPECT_EQ(text(card(0, "time")), "23:59:59");
    engine::Clock::advance(3600 + 120 + 5 - 1);
    h().stepSeconds(1.05);
    EXPECT_EQ(text(card(0, "time")), "22:57:55");

    // Closing the panel does not stop it; the day runs out while the map is shown.
    ASSERT_TRUE(input().clickWidget("UI Root/PanelCookie/Close"));
    h().stepSeconds(0.3);
    EXPECT_FALSE(shown("UI Root/PanelCookie"));
    EXPECT_FALSE(game::GameData::isPanelOpen);
    engine::Clock::setFixed(kFirstLaunch + kDay);
    h().stepSeconds(1.05);
    EXPECT_TRUE(h().log().contains(engine::LogLevel::Plain, "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~daojishijiesu"));
    EXPECT_EQ(storedOpen(0), 0) << "closed again and stored";
    EXPECT_EQ(engine::Prefs::getString("time0"), "0");

    // On day 1 mission 0 can be bought back; mission 1 is today's.
    restartProcess();
    engine::Clock::setFixed(kFirstLaunch + kDay + 60);
    openMissions();
    EXPECT_EQ(looks(), "bolllll");
}

// A countdown started before the clock went back (a time zone west, a clock
// set back for a while) shows no more than its day, and once the clock is put
// right it goes on from its own start: the mission is open for the day it
// was promised, neither longer on the screen nor shorter.
TEST_F(MissionsTest, ACountdownStartedBeforeTheClockWentBackShowsNoMoreThanADay) {
    constexpr int64_t kStart = kFirstLaunch + 600;
    for (const int64_t back : {int64_t(3600), 5 * 365 * kDay}) {
        SCOPED_TRACE(back);
        restartProcess();
        engine::Clock::setFixed(kStart);
        hub().UnlockMission(0, 1);
        engine::Prefs::setString("time0", std::to_string(engine::localTicksNow() / engine::kTicksPerSecond));
        engine::Clock::setFixed(kStart - back);
        openMissions();
        EXPECT_EQ(text(card(0, "time")), "24:0:0");
        engine::Clock::setFixed(kStart + 1);
        h().stepSeconds(1.05);
        EXPECT_EQ(text(card(0, "time")), "23:59:59");
        engine::Clock::setFixed(kStart + kDay);
        h().stepSeconds(1.05);
        EXPECT_EQ(storedOpen(0), 0) << "closed again at the end of its day";
        EXPECT_EQ(engine::Prefs::getString("time0"), "0");
    }
    // The same while the countdown is shown.
    restartProcess();
    engine::Clock::setFixed(kStart);
    openMissions();
    engine::Clock::advance(-3600);
    h().stepSeconds(1.05);
    EXPECT_EQ(text(card(0, "time")), "24:0:0");
}

// A countdown's end closes its mission and clears its start together:
// killed between the two, the next map would start the mission's day again.
TEST_F(MissionsTest, ACountdownsEndIsStoredWholeOrNotAtAll) {
    openMissions();
    ASSERT_TRUE(shown(card(0, "time")));
    engine::Clock::advance(kDay);
    testing_support::expectStoredWholeOrNotAtAll([&] { h().stepSeconds(1.05); }, "a countdown's end");
}

TEST_F(MissionsTest, ACountdownFoundRunOutWhenShownClosesTheMissionAtOnce) {
    hub().UnlockMission(1, 1); // opened by a win on the first day
    engine::Prefs::setString("time1", std::to_string(engine::localTicksNow() / engine::kTicksPerSecond));
    engine::Clock::setFixed(kFirstLaunch + 3 * kDay);
    openMissions();
    EXPECT_TRUE(h().log().contains(engine::LogLevel::Plain, "daojishijiesu"));
    EXPECT_EQ(storedOpen(1), 0);
    EXPECT_EQ(engine::Prefs::getString("time1"), "0");
}

TEST_F(MissionsTest, AnEarlierMissionIsBoughtWithEnoughCoinsOnly) {
    engine::Clock::setFixed(kFirstLaunch + 5 * kDay);
    setCoins(1199);
    openMissions();
    ASSERT_EQ(looks(), "bbbbbol");
    ASSERT_TRUE(input().clickWidget(cover(3, "daoju 1/Buy")));
    h().step();
    EXPECT_TRUE(shown("UI Root/PanelShop")) << "too few coins: the shop";
    EXPECT_FALSE(shown("UI Root/PanelCookie/List"));
    EXPECT_EQ(game::Commondata::coin_count, 1199);
    EXPECT_EQ(storedOpen(3), 0);

    // Back from the shop with one coin more.
    e().find("UI Root/PanelShop")->setActive(false);
    h().step();
    ASSERT_TRUE(shown("UI Root/PanelCookie/List")) << "the list is back once the shop closes";
    setCoins(1200);
    ASSERT_TRUE(input().clickWidget(cover(3, "daoju 1/Buy")));
    h().step();
    EXPECT_EQ(game::Commondata::coin_count, 0);
    EXPECT_EQ(storedOpen(3), 1);
    EXPECT_FALSE(shown(cover(3)));
    EXPECT_TRUE(shown(card(3, "time")));
    EXPECT_EQ(text(card(3, "time")), "24:0:0");
    EXPECT_EQ(looks(), "bbbobol");
}

TEST_F(MissionsTest, AWonLevelOpensItsMissionWhoseRewardIsPaidOnce) {
    engine::Clock::setFixed(kFirstLaunch + 4 * kDay);
    hub().setLevelNum(9); // levels 1 to 9 won
    e().loadSceneNow("10");
    h().step();
    auto* gum = game::RunningLevel::gm ? game::RunningLevel::gm->gum.get() : nullptr;
    ASSERT_NE(gum, nullptr);
    gum->starStatus = 2;
    gum->showWinOrLose(true, 5000);
    EXPECT_EQ(storedOpen(0), 1) << "the win of level 10 opens mission 0";

    const int coins = game::Commondata::coin_count;
    const int oneCell = game::BoosterTags::count(2);
    openMissions();
    ASSERT_FALSE(shown(cover(0)));
    EXPECT_FALSE(shown(card(0, "time")));
    ASSERT_TRUE(shown(card(0, "ButtonReward")));
    EXPECT_EQ(looks(), "obbboll") << "opened by the win, and today's";
    EXPECT_TRUE(shown(card(4, "time"))) << "today's waits for level 47";
    ASSERT_TRUE(input().clickWidget(card(0, "ButtonReward")));
    EXPECT_EQ(game::Commondata::coin_count, coins + 1000);
    EXPECT_EQ(game::BoosterTags::count(2), oneCell + 1);
    EXPECT_FALSE(shown(card(0, "ButtonReward")));
    EXPECT_TRUE(shown(card(0, "DuiGou")));
    engine::SceneObject* claim = game::front::underUiRoot("PanelCookie/List/Cards/Card0/ButtonReward");
    ASSERT_NE(claim, nullptr);
    claim->sendMessage("GetReward", {}, true); // a late second claim
    EXPECT_EQ(game::Commondata::coin_count, coins + 1000);

    restartProcess();
    engine::Clock::setFixed(kFirstLaunch + 4 * kDay);
    openMissions();
    EXPECT_FALSE(shown(card(0, "ButtonReward")));
    EXPECT_TRUE(shown(card(0, "DuiGou")));
    EXPECT_EQ(game::Commondata::coin_count, coins + 1000);
    EXPECT_FALSE(shown("UI Root/BottomBar/Cookie/Badge"));
}

TEST_F(MissionsTest, EachMissionPaysItsOwnReward) {
    // Every mission open and its level won.
    hub().setLevelNum(60);
    for (int i = 0; i < 7; ++i) hub().UnlockMission(i, 1);
    struct Pay {
        int coins, tag, boosters;
    };
    const Pay pays[7] = {{1000, 2, 1}, {1000, 1, 1}, {1500, 3, 1}, {2000, 4, 1}, {1500, 3, 1}, {2000, 1, 2}, {2500, 5, 1}};
    openMissions();
    ASSERT_TRUE(shown("UI Root/BottomBar/Cookie/Badge"));
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const int coins = game::Commondata::coin_count, boosters = game::BoosterTags::count(pays[i].tag);
        ASSERT_TRUE(input().clickWidget(card(i, "ButtonReward")));
        EXPECT_EQ(game::Commondata::coin_count - coins, pays[i].coins);
        EXPECT_EQ(game::BoosterTags::count(pays[i].tag) - boosters, pays[i].boosters);
    }
    ASSERT_TRUE(input().clickWidget("UI Root/PanelCookie/Close"));
    h().stepSeconds(0.3);
    EXPECT_FALSE(shown("UI Root/BottomBar/Cookie/Badge"));
}

TEST(MissionCountdownText, HoursMinutesSecondsWithoutLeadingZeros) {
    const std::pair<int64_t, const char*> cases[] = {{86400, "24:0:0"}, {86399, "23:59:59"}, {3725, "1:2:5"}, {59, "0:0:59"}, {1, "0:0:1"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(game::MissionCountdown::timeLeftText(seconds), text) << seconds;
}

// A mission's reward and the mark that it was taken, and a mission bought
// open and its price, are stored together wherever the game is killed.
TEST_F(MissionsTest, AClaimOrAPurchaseKilledAnywhereIsStoredWholeOrNotAtAll) {
    engine::Clock::setFixed(kFirstLaunch + 5 * kDay);
    setCoins(5000);
    openMissions();
    ASSERT_EQ(looks(), "bbbbbol");
    // The press alone: the opened mission's countdown starts on the next
    // frame, on its own.
    auto* missions = e().findObjectOfType<game::MissionManager>();
    ASSERT_NE(missions, nullptr);
    testing_support::expectStoredWholeOrNotAtAll([&] { missions->BuyMission("3"); }, "a mission bought open");
    hub().setLevelNum(60);
    hub().UnlockMission(0, 1);
    openMissions();
    ASSERT_TRUE(shown(card(0, "ButtonReward")));
    testing_support::expectStoredWholeOrNotAtAll([&] { input().clickWidget(card(0, "ButtonReward")); },
                                                 "a mission's reward");
}

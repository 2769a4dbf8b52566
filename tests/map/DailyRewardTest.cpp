// The daily reward on the map, on a pinned calendar: the seven-day cycle,
// its prizes, the restart after a gap or a new year, a clock set back, and
// the reminder switch.
#include "harness/KilledWrites.hpp"
#include "tests/map/FrontTestSupport.hpp"

#include "boosters/BoosterTags.hpp"
#include "platform/core/DateText.hpp"
#include "platform/services/FakeNotifications.hpp"
#include "platform/services/Services.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "services/ServiceObjects.hpp"
#include "state/DataItemKeys.hpp"
#include "state/GameDataManager.hpp"
#include "state/PropertyData.hpp"
#include "state/VorelinData.hpp"

using namespace front_tests;

namespace {

constexpr int64_t kMonday = 1772445600; // 2 March 2026, 10:00
constexpr int64_t kDay = 86400;
constexpr const char* kPanel = "UI Root/PanelDailyReward";

class DailyRewardTest : public FrontTest {
protected:
    // The map as the menu opens it.
    void arrive(int64_t at) {
        engine::Clock::setFixed(at);
        game::GameData::rewardPanel = true;
        game::GameData::isPanelOpen = false;
        open("LevelScene");
        h().step(2);
    }
    bool claim() {
        if (!shown(kPanel)) return false;
        const bool ok = input().clickWidget(std::string(kPanel) + "/Claim");
        h().step();
        input().clickWidget(std::string(kPanel) + "/Close");
        h().step();
        return ok;
    }
    int boosters() {
        int sum = 0;
        for (int tag = 1; tag <= 5; ++tag) sum += game::BoosterTags::count(tag);
        return sum;
    }
    // As stored.
    int days() {
        auto r = game::VorelinData::fetch<game::DailyRewardItem>(game::DataItemKeys::dailyreward_default_daily_rewardData);
        return r ? int(r->days) : -1;
    }
};

} // namespace

TEST_F(DailyRewardTest, SevenDaysPayTheirPrizesAndTheCycleStartsAgain) {
    using game::PropertyData;
    struct Day {
        int coins;
        int* booster;
    };
    const Day table[7] = {{500, nullptr},
                          {0, &PropertyData::property_num_ref},
                          {0, &PropertyData::property_num_one},
                          {0, &PropertyData::property_num_nine},
                          {0, &PropertyData::property_num_h},
                          {0, &PropertyData::property_num_v},
                          {2500, nullptr}};
    for (int d = 0; d < 7; ++d) {
        arrive(kMonday + d * kDay);
        ASSERT_TRUE(shown(kPanel)) << "day " << d + 1;
        EXPECT_TRUE(shown(std::string(kPanel) + "/Tiles/" + std::to_string(d + 1) + "/Background 2"));
        const int coins = game::Commondata::coin_count, before = boosters();
        const int one = table[d].booster ? *table[d].booster : 0;
        ASSERT_TRUE(claim());
        EXPECT_EQ(game::Commondata::coin_count - coins, table[d].coins) << "day " << d + 1;
        EXPECT_EQ(boosters() - before, table[d].coins ? 0 : 1) << "day " << d + 1;
        if (table[d].booster) {
            EXPECT_EQ(*table[d].booster, one + 1) << "day " << d + 1;
        }
        EXPECT_EQ(days(), d + 1);
        // A second arrival the same day offers nothing (the day-7 claim starts a new cycle at once).
        arrive(kMonday + d * kDay + 3600);
        EXPECT_EQ(shown(kPanel), d == 6) << "again on day " << d + 1;
        EXPECT_EQ(game::GameData::isPanelOpen, d == 6);
    }
    // The wrap: after day 7 the cycle starts again at day 1, the claims stored.
    restartProcess();
    arrive(kMonday + 7 * kDay);
    ASSERT_TRUE(shown(kPanel));
    EXPECT_TRUE(shown(std::string(kPanel) + "/Tiles/1/Background 2"));
    EXPECT_FALSE(shown(std::string(kPanel) + "/Tiles/2/Sprite")) << "the new cycle shows no claimed day";
    const int coins = game::Commondata::coin_count;
    ASSERT_TRUE(claim());
    EXPECT_EQ(game::Commondata::coin_count - coins, 500);
    EXPECT_EQ(days(), 1);
}

TEST_F(DailyRewardTest, AGapANewYearOrAClockSetBack) {
    // Monday, Tuesday, Wednesday, then Friday: day 1 again.
    for (int d = 0; d < 3; ++d) {
        arrive(kMonday + d * kDay);
        ASSERT_TRUE(claim());
    }
    arrive(kMonday + 4 * kDay);
    ASSERT_TRUE(shown(kPanel));
    EXPECT_EQ(days(), 0);
    ASSERT_TRUE(claim());
    EXPECT_EQ(days(), 1);

    // The clock set back before that claim: nothing to claim, nothing reset.
    const int coins = game::Commondata::coin_count;
    arrive(kMonday + 2 * kDay);
    EXPECT_FALSE(shown(kPanel));
    arrive(kMonday - 30 * kDay);
    EXPECT_FALSE(shown(kPanel));
    EXPECT_EQ(days(), 1);
    EXPECT_EQ(game::Commondata::coin_count, coins);
    // Back on the right day the cycle goes on.
    arrive(kMonday + 5 * kDay);
    ASSERT_TRUE(claim());
    EXPECT_EQ(days(), 2);

    // New Year's Eve to New Year's Day starts over.
    constexpr int64_t kEve = 1798711200; // 31 December 2026, 10:00
    arrive(kEve);
    ASSERT_TRUE(claim());
    arrive(kEve + kDay);
    ASSERT_TRUE(shown(kPanel));
    EXPECT_EQ(days(), 0);
}

TEST_F(DailyRewardTest, ClosingLetsTheMapScrollAndKeepsThePanelShut) {
    arrive(kMonday);
    ASSERT_TRUE(shown(kPanel));
    EXPECT_TRUE(game::GameData::isPanelOpen);
    ASSERT_TRUE(input().clickWidget(std::string(kPanel) + "/Close"));
    h().step();
    EXPECT_FALSE(shown(kPanel));
    EXPECT_FALSE(game::GameData::isPanelOpen);
    EXPECT_FALSE(game::GameData::rewardPanel);
    // Not claimed, but not offered again until the menu asks.
    open("LevelScene");
    h().step(2);
    EXPECT_FALSE(shown(kPanel));
}

TEST_F(DailyRewardTest, TheReminderSwitchNeverLeavesTwoReminders) {
    auto fakes = engine::Services::installFakes();
    game::startServiceObjects();
    arrive(kMonday);
    ASSERT_TRUE(shown(kPanel));
    const std::string box = std::string(kPanel) + "/Switch";
    // Wanted until the first touch: off, on, off, on.
    for (int touch = 1; touch <= 4; ++touch) {
        ASSERT_TRUE(input().clickWidget(box));
        h().step();
        EXPECT_EQ(engine::Prefs::getInt("notificationIsClicked", 0), 1 - touch % 2) << "touch " << touch;
    }
    EXPECT_EQ(fakes.notifications->scheduledIds().size(), 1u) << "one repeating reminder at most";
    ASSERT_TRUE(input().clickWidget(box));
    EXPECT_TRUE(fakes.notifications->scheduledIds().empty());
    engine::Services::reset();
}

// Killed anywhere inside a claim, the game keeps the claimed day and its
// 500 coins together, or neither: the prize is never lost, nor paid twice.
TEST_F(DailyRewardTest, AClaimKilledAnywhereKeepsTheDayAndItsPrizeTogetherOrNeither) {
    arrive(kMonday);
    ASSERT_TRUE(shown(kPanel));
    testing_support::expectStoredWholeOrNotAtAll(
        [&] {
            input().clickWidget(std::string(kPanel) + "/Claim");
            h().step();
        },
        "the first day's claim");
}

// A cycle started again (after a missed day, or after day 7) is stored
// whole or not at all: killed half way, the new cycle would show the old
// one's claimed days ticked, or a finished cycle would pay day 1 on top.
TEST_F(DailyRewardTest, ACycleStartedAgainIsStoredWholeOrNotAtAll) {
    for (int d = 0; d < 3; ++d) {
        arrive(kMonday + d * kDay);
        ASSERT_TRUE(claim());
    }
    engine::Clock::setFixed(kMonday + 4 * kDay);
    game::GameData::rewardPanel = true;
    // The wheel's day is already today's: the arrival stores the cycle alone.
    engine::Prefs::setString("LuckyDay", engine::longDateText(engine::Clock::localNow()));
    testing_support::expectStoredWholeOrNotAtAll([&] { open("LevelScene"); }, "the cycle after a missed day");
    arrive(kMonday + 4 * kDay);
    EXPECT_EQ(days(), 0);
    EXPECT_FALSE(shown(std::string(kPanel) + "/Tiles/1/Sprite")) << "no day of the old cycle shows claimed";
}

// The level record, the star total, the run of wins, the win coins, the coin
// labels and the lives-full reminder.
#include "tests/level/LevelTestSupport.hpp"

#include "level/CoinFormat.hpp"
#include "level/GameWinAddCoinSkill.hpp"
#include "platform/core/Clock.hpp"
#include "state/GameData.hpp"
#include "state/GlobalDataItem.hpp"

using namespace level_tests;

TEST_F(LevelTest, RepeatedWinsKeepTheBestStarsAndScoreAndCountTheWins) {
    ASSERT_NE(open(3), nullptr);
    // `row` is the expected record as {best stars, best score, number of wins}; `starTotal` is the
    // stored total after that win.
    struct Win {
        int stars;
        int64_t score;
        std::vector<int> row;
        int starTotal;
    };
    // The wins build on one another, so their order matters. Stars and score keep their best
    // values separately: 3 stars with 4000 after 2 stars with 5400 gives {3, 5400, 2}, a pair no
    // single win reached.
    const Win wins[] = {
        {2, 5400, {2, 5400, 1}, 2},
        {3, 4000, {3, 5400, 2}, 3}, // more stars, lower score
        {1, 9000, {3, 9000, 3}, 3}, // fewer stars, higher score
        {3, int64_t(1) << 40, {3, INT_MAX, 4}, 3}, // too big for the record: kept as its largest value
    };
    for (const Win& w : wins) {
        SCOPED_TRACE(w.score);
        gum()->starStatus = w.stars;
        gum()->windata(w.stars, w.score);
        const auto& rows = *hub().data->level_infos;
        ASSERT_EQ(rows.size(), 3u) << "levels 1 and 2 get empty rows, level 3 its own";
        EXPECT_EQ(rows[2], w.row);
        EXPECT_EQ(rows[0], (std::vector<int>{0, 0, 0}));
        // A repeated win adds just the improvement to the total: 2 stars followed by 3 gives 3,
        // not 5.
        EXPECT_EQ(storedInt("SnowTotalNumber"), w.starTotal);
        EXPECT_EQ(game::GameData::LevelPlayTime, w.row[2]);
    }
    EXPECT_EQ(hub().getCurrentLevelNum(), 4);
    EXPECT_EQ(hub().getLevelStars(3), 3);
    // Throws away the state in memory, so the row checked next has to come from the stored
    // preferences.
    restartProcess();
    EXPECT_EQ((*hub().data->level_infos)[2], (std::vector<int>{3, INT_MAX, 4})) << "the record survives a restart";
}

TEST_F(LevelTest, TheRunOfConsecutiveWinsBreaksAndStartsAgain) {
    ASSERT_NE(open(1), nullptr);
    // The missing 10 is the point of the table: 11 does not follow 9, so the run breaks, and 12
    // then starts a new run holding itself alone.
    const std::pair<int, const char*> steps[] = {{7, "7"}, {8, "7,8"}, {9, "7,8,9"}, {11, ""}, {12, "12"}};
    for (auto [level, stored] : steps) {
        gum()->setThroughFiveConsecutiveNumber(level);
        EXPECT_EQ(engine::Prefs::getString("PassFiveLevel", "<none>"), stored) << level;
    }
}

TEST(WinCoins, FewerCoinsForEveryRepeatedWinAndThePetsBonus) {
    // The number of wins sets the amount: 200, 50 and 25 for the first three, then 20, checked at
    // both 4 and 9.
    const std::pair<int, int> base[] = {{1, 200}, {2, 50}, {3, 25}, {4, 20}, {9, 20}};
    for (auto [times, coins] : base) EXPECT_EQ(game::GameWinAddCoinSkill::baseCoins(times), coins) << times;
    struct Pet {
        int id, level, bonus;
    };
    // The rows with a zero bonus pin the level at which a pet starts to pay: pet 6 gives nothing
    // at level 4 and 200 at level 5, pet 10 nothing at 7 and 350 at 8. Pet id 0 earns nothing even
    // at level 10.
    const Pet pets[] = {{3, 2, 210}, {4, 1, 150}, {6, 4, 0}, {6, 5, 200}, {9, 5, 200}, {10, 7, 0}, {10, 8, 350}, {0, 10, 0}};
    for (const Pet& p : pets) EXPECT_EQ(game::GameWinAddCoinSkill::petBonus(p.id, p.level), p.bonus) << p.id << " at " << p.level;
}

TEST(CoinLabels, GroupsOfThreeDigits) {
    // The sign must not count as a digit, so -999 gets no comma, and zeros inside a group must
    // stay: 4005 is "4,005", not "4,5".
    const std::pair<long long, const char*> cases[] = {{0, "0"},         {999, "999"},         {1000, "1,000"},
                                                       {4005, "4,005"},  {999999, "999,999"},   {1000000, "1,000,000"},
                                                       {-999, "-999"},   {-4005, "-4,005"},     {12345678, "12,345,678"}};
    for (auto [coins, shown] : cases) EXPECT_EQ(game::formatCoins(coins), shown) << coins;
}

TEST(HeartReminder, WaitsForFullHeartsAndMovesToTheMorning) {
    struct Case {
        int hour, minute, hearts;
        int64_t sinceTimerStarted, delay;
    };
    // The expected times follow from 600 s per missing heart up to five, less the time already
    // waited: 3 hearts and 100 s give 2 * 600 - 100 = 1100 s. From 22:30 that is 22:48:20, and the
    // 33100 s from there to 08:00 make the delay 34200.
    const Case cases[] = {
        {22, 30, 3, 100, 34200},        // full at 22:48:20: at 08:00 next day
        {12, 0, 3, 100, 1100},          // full at 12:18:20: as it is
        {7, 50, 4, 0, 600},             // full at 08:00:00
        {8, 10, 3, 0, 1200},            // full at 08:30: never moved back before it
        {3, 0, 4, 0, 28800 - 3 * 3600}, // full at 03:10: at 08:00 that day
    };
    for (const Case& c : cases) {
        // Subtracting the remainder by 86400 cuts the timestamp back to midnight, so the hour and
        // minute of the case can simply be added.
        const int64_t now = 1700000000 - 1700000000 % 86400 + c.hour * 3600 + c.minute * 60; // a day in UTC
        engine::Clock::setFixed(now, 0);
        EXPECT_EQ(game::GameUIManager::heartReminderDelay(c.hearts, now - c.sinceTimerStarted, now), c.delay)
            << c.hour << ":" << c.minute;
    }
    // The fixed time is shared by the whole process and would otherwise leak into later tests. The
    // checks above are EXPECTs, so a failing case still reaches this line.
    engine::Clock::useRealClock();
}

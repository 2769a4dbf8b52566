// Tick counts, the player's date texts and the stored date form.
#include <gtest/gtest.h>

#include "platform/core/Clock.hpp"
#include "platform/core/DateText.hpp"

using namespace engine;

namespace {

// Adding 0 seconds sends the plain fields through the calendar arithmetic, which sets derived ones
// such as dayOfYear that the tests compare.
DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    DateTime t;
    t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi, t.second = s;
    return addSeconds(t, 0);
}

// The clock is shared by the whole process, so it goes back to real time after each test, even one
// that failed halfway.
struct ClockReset : ::testing::Test {
    void TearDown() override { Clock::useRealClock(); }
};

} // namespace

TEST(DateText, TicksCountFromYearOneAndRoundTrip) {
    EXPECT_EQ(ticks(at(1, 1, 1)), 0);
    EXPECT_EQ(ticks(at(1970, 1, 1)), kTicksAt1970);
    EXPECT_EQ(ticks(at(2026, 1, 1, 1)), kTicksAt1970 + (1767225600LL + 3600) * kTicksPerSecond);
    // Covers the first tick, a moment before 1970, a leap day and the last second of a year.
    for (const DateTime& t : {at(1, 1, 1), at(1969, 12, 31, 23, 59, 59), at(2000, 2, 29, 12), at(2026, 12, 31, 23, 59, 59)}) {
        const DateTime back = fromTicks(ticks(t));
        EXPECT_EQ(invariantDateTimeText(back), invariantDateTimeText(t));
        EXPECT_EQ(back.dayOfYear, t.dayOfYear);
    }
    // Part of a second is dropped, also before 1970.
    EXPECT_EQ(invariantDateTimeText(fromTicks(kTicksAt1970 - 1)), "1969-12-31T23:59:59");
    // One tick short of a full second still reads as second 0. Before 1970 the part is dropped
    // towards the earlier second, which is why one tick before it reads 23:59:59.
    EXPECT_EQ(invariantDateTimeText(fromTicks(kTicksAt1970 + kTicksPerSecond - 1)), "1970-01-01T00:00:00");
}

TEST_F(ClockReset, LocalTicksFollowTheInjectedClockAndItsZone) {
    Clock::setFixed(1767225600, -5 * 3600); // 2026-01-01 00:00 UTC, 2025-12-31 19:00 locally
    EXPECT_EQ(localTicksNow(), kTicksAt1970 + (1767225600LL - 5 * 3600) * kTicksPerSecond);
    EXPECT_EQ(longDateText(Clock::localNow()), "Wednesday, December 31, 2025");
    // Six hours on from 19:00 is 01:00 the next day, so the local date crosses into the new year
    // and dayOfYear starts again at 1.
    Clock::advance(6 * 3600);
    EXPECT_EQ(longDateText(Clock::localNow()), "Thursday, January 1, 2026");
    EXPECT_EQ(Clock::localNow().dayOfYear, 1);
}

TEST(DateText, PlayerTextsUseTheGamesCulture) {
    struct Case {
        DateTime t;
        const char* longDate;
        const char* general;
    } cases[] = {
        {at(2026, 12, 26, 19, 5, 9), "Saturday, December 26, 2026", "12/26/2026 7:05:09 PM"},
        {at(2026, 12, 26), "Saturday, December 26, 2026", "12/26/2026 12:00:00 AM"},
        {at(2000, 2, 29, 12), "Tuesday, February 29, 2000", "2/29/2000 12:00:00 PM"},
        {at(2024, 7, 4, 11, 59, 59), "Thursday, July 4, 2024", "7/4/2024 11:59:59 AM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(longDateText(c.t), c.longDate);
        EXPECT_EQ(generalDateTimeText(c.t), c.general);
        auto day = parseLongDate(c.longDate);
        ASSERT_TRUE(day) << c.longDate;
        // The long text carries no time of day, so it can give back no more than the day's
        // midnight.
        EXPECT_EQ(serialSeconds(*day), serialSeconds(midnight(c.t)));
        // The general text reads back to the same moment.
        auto back = parseStoredDateTime(c.general);
        ASSERT_TRUE(back) << c.general;
        EXPECT_EQ(serialSeconds(*back), serialSeconds(c.t));
    }
}

TEST(DateText, LongDatesOfAnotherFormOrAWrongWeekdayReadAsNothing) {
    // December 26, 2026 is a Saturday, so the Sunday text fails on its weekday alone. Others
    // differ by as little as a trailing space or a day written with three digits.
    for (const char* bad : {"", "Saturday", "Saturday, December 26", "Sunday, December 26, 2026",
                            "Saturday, Dec 26, 2026", "Saturday, December 26, 2026 ", "Monday, February 30, 2026",
                            "samedi 26 décembre 2026", "Saturday, December 026, 2026", "12/26/2026 7:05:09 PM"})
        EXPECT_FALSE(parseLongDate(bad)) << bad;
}

TEST(DateText, StoredFormReadsBackAndNothingElseDoes) {
    const DateTime t = at(2026, 3, 9, 8, 7, 6);
    EXPECT_EQ(invariantDateTimeText(t), "2026-03-09T08:07:06");
    auto back = parseStoredDateTime(invariantDateTimeText(t));
    ASSERT_TRUE(back);
    EXPECT_EQ(serialSeconds(*back), serialSeconds(t));
    // 31 days of January, 28 of February and 9 of March make 68.
    EXPECT_EQ(back->dayOfYear, 68);
    EXPECT_EQ(invariantDateTimeText(midnight(t)), "2026-03-09T00:00:00");

    // Right shape is not enough: February 30, month 13 and hour 24 are refused instead of rolling
    // over. The last entry puts 13 in the month's place of the general form, which this parser
    // also reads.
    for (const char* bad : {"", "0", "yesterday", "09.03.2026 08:07:06", "2026-02-30T00:00:00", "2026-13-01T00:00:00",
                            "2026-03-09T24:00:00", "2026-03-09 08:07:06", "2026-03-09T08:07:6x", "+026-03-09T08:07:06",
                            "13/01/2026 1:00:00 PM"})
        EXPECT_FALSE(parseStoredDateTime(bad)) << bad;
}

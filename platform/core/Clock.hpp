#pragma once
// Wall-clock date and time: the real one in the game, a fixed or advanced one in tests.
#include <cstdint>
#include <optional>

namespace engine {

struct DateTime {
    int year = 1970, month = 1, day = 1; // month 1-12, day 1-31
    int hour = 0, minute = 0, second = 0;
    int dayOfWeek = 4;   // 0 Sunday .. 6 Saturday
    int dayOfYear = 1;   // 1..366
};

class Clock {
public:
    // Seconds since 1970 in UTC.
    static int64_t utcSeconds();
    // The local date and time (local to the machine, or the test's fixed zone).
    static DateTime localNow();
    static DateTime toLocal(int64_t utcSeconds);

    // Tests: pin the clock to a moment (and a fixed offset from UTC for "local").
    static void setFixed(int64_t utcSeconds, int utcOffsetSeconds = 0);
    static void advance(int64_t seconds);
    static void useRealClock();
    static bool isFixed();

private:
    static std::optional<int64_t> fixed_;
    static int offset_;
};

} // namespace engine

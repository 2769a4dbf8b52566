#pragma once
// Dates written as text, read the same way whatever the machine's regional
// settings are.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Clock.hpp"

namespace engine {

// "12/16/2020 7:00:00 PM": month/day/year, a 12-hour clock with AM or PM
// (seconds may be left out). Anything else, or a date that does not exist,
// gives nothing.
std::optional<DateTime> parseMonthDayYear12h(const std::string& text);

// The fields of a date and time counted as seconds from 1970-01-01 00:00 on
// the same clock; two local times compare by these numbers. Day of week and
// day of year are ignored.
int64_t serialSeconds(const DateTime& t);

// The date and time `seconds` after `t` (day of week and day of year filled in).
DateTime addSeconds(const DateTime& t, int64_t seconds);

// Ticks: 100-nanosecond units since 0:00 on 1 January of year 1 on the same
// clock as `t` (local ticks of a local time). 1970-01-01 00:00 is
// 621355968000000000.
inline constexpr int64_t kTicksPerSecond = 10000000;
inline constexpr int64_t kTicksAt1970 = 621355968000000000LL;
int64_t ticks(const DateTime& t);
// The local date and time now (Clock::localNow) as ticks.
int64_t localTicksNow();
// The date and time of a tick count (truncated to whole seconds).
DateTime fromTicks(int64_t ticks);

// The same calendar day at 0:00:00.
DateTime midnight(const DateTime& t);

// The texts the player sees, in the game's one culture (English, United
// States):
//   long date              "Saturday, December 26, 2026"
//   general date and time  "12/26/2026 7:05:09 PM"
std::string longDateText(const DateTime& t);
std::string generalDateTimeText(const DateTime& t);
// The day (at 0:00) of a long date text as written above; anything else (a
// text of another culture, a weekday that is not the date's) gives nothing.
std::optional<DateTime> parseLongDate(const std::string& text);

// The form a date is stored in: "2026-12-26T19:05:09", the same on every
// machine and in every language. The parse takes that form and, for values
// stored by older builds, the general date-and-time text above; anything else,
// or a date that does not exist, gives nothing.
std::string invariantDateTimeText(const DateTime& t);
std::optional<DateTime> parseStoredDateTime(const std::string& text);

} // namespace engine

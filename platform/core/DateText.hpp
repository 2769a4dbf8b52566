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

} // namespace engine

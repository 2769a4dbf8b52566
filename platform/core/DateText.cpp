/*
 * Converts dates between separate fields, counts of seconds or ticks, and fixed English or stored
 * texts. serialSeconds flattens the fields into one number and addSeconds rebuilds normalised
 * fields from it, so adding 0 seconds is how the other functions fill in the day of week and day
 * of year. The parsers check that a date exists before that step, because normalising would
 * quietly turn 30 February into a day in March. Nothing is kept between calls, and only
 * localTicksNow reads the clock.
 */
#include "platform/core/DateText.hpp"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <string>

namespace engine {

namespace {

namespace chr = std::chrono;

// Days from 1970-01-01 to the given civil date (proleptic Gregorian). A day
// past the month's end counts on into the next month, as sums of fields do.
int64_t daysFromCivil(int y, int m, int d) {
    // Adding months to a year_month carries into the year, so month 13 of 2023 is January 2024.
    // Days are added after that: 2023, 2, 30 gives 2 March.
    const chr::year_month first = chr::year(y) / chr::month(1) + chr::months(m - 1);
    return (chr::sys_days(first / 1) + chr::days(d - 1)).time_since_epoch().count();
}

// Needs a month from 1 to 12; callers test that first.
int daysInMonth(int y, int m) {
    return int(unsigned((chr::year(y) / chr::month(unsigned(m)) / chr::last).day()));
}

// Reads 1 to `maxDigits` digits at `pos`.
bool number(const std::string& s, size_t& pos, int maxDigits, int& out) {
    size_t start = pos;
    long v = 0;
    // Digits past the limit stay unread for the caller's next check to refuse: in "123/1/2020" the
    // month reads as 12 and the '/' test then meets '3'. The cast is needed because isdigit is
    // undefined for negative char values.
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos])) && pos - start < size_t(maxDigits))
        v = v * 10 + (s[pos++] - '0');
    if (pos == start) return false;
    out = int(v);
    return true;
}

bool expect(const std::string& s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

} // namespace

std::optional<DateTime> parseMonthDayYear12h(const std::string& s) {
    size_t pos = 0;
    DateTime t;
    int hour12 = 0;
    if (!number(s, pos, 2, t.month) || !expect(s, pos, '/') || !number(s, pos, 2, t.day) || !expect(s, pos, '/') ||
        !number(s, pos, 4, t.year) || !expect(s, pos, ' ') || !number(s, pos, 2, hour12) || !expect(s, pos, ':') ||
        !number(s, pos, 2, t.minute))
        return std::nullopt;
    t.second = 0;
    // Seconds are optional, but a colon with no digit after it fails.
    if (pos < s.size() && s[pos] == ':' && !number(s, ++pos, 2, t.second)) return std::nullopt;
    if (!expect(s, pos, ' ') || pos + 2 != s.size()) return std::nullopt;
    const std::string half = s.substr(pos);
    if (half != "AM" && half != "PM") return std::nullopt;
    // The month test must come before daysInMonth. number reads no sign, so minutes and seconds
    // need only an upper bound.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month) || hour12 < 1 ||
        hour12 > 12 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    // 12 wraps to 0 first: 12 AM is 0, 12 PM is 12 and 7 PM is 19.
    t.hour = (hour12 % 12) + (half == "PM" ? 12 : 0);
    return addSeconds(t, 0);
}

int64_t serialSeconds(const DateTime& t) {
    return daysFromCivil(t.year, t.month, t.day) * 86400 + int64_t(t.hour) * 3600 + int64_t(t.minute) * 60 + t.second;
}

DateTime addSeconds(const DateTime& t, int64_t seconds) {
    const int64_t total = serialSeconds(t) + seconds;
    // Rounds down, not towards zero, so the rest is never negative: a total of -1 gives day -1 and
    // rest 86399, which is 23:59:59 on 31 December 1969.
    int64_t days = total >= 0 ? total / 86400 : (total - 86399) / 86400;
    const int64_t rest = total - days * 86400;
    DateTime out;
    out.hour = int(rest / 3600);
    out.minute = int(rest % 3600 / 60);
    out.second = int(rest % 60);
    const chr::sys_days date{chr::days(days)};
    const chr::year_month_day civil(date);
    // Sunday is 0, the order kWeekdays relies on.
    out.dayOfWeek = int(chr::weekday(date).c_encoding());
    out.day = int(unsigned(civil.day()));
    out.month = int(unsigned(civil.month()));
    out.year = int(civil.year());
    out.dayOfYear = int(daysFromCivil(out.year, out.month, out.day) - daysFromCivil(out.year, 1, 1) + 1);
    return out;
}

int64_t ticks(const DateTime& t) { return kTicksAt1970 + serialSeconds(t) * kTicksPerSecond; }

int64_t localTicksNow() { return ticks(Clock::localNow()); }

DateTime fromTicks(int64_t value) {
    const int64_t since1970 = value - kTicksAt1970;
    // Floor division, so a moment before 1970 keeps its own second.
    int64_t seconds = since1970 / kTicksPerSecond;
    // One tick before 1970 divides to 0 with remainder -1, so it belongs to second -1.
    if (since1970 % kTicksPerSecond < 0) --seconds;
    DateTime epoch;
    epoch.year = 1970, epoch.month = 1, epoch.day = 1;
    return addSeconds(epoch, seconds);
}

DateTime midnight(const DateTime& t) {
    DateTime d = t;
    // Cleared before normalising, so an hour of 25 is dropped and not carried into the next day.
    d.hour = d.minute = d.second = 0;
    return addSeconds(d, 0);
}

namespace {
const char* const kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
} // namespace

std::string longDateText(const DateTime& t) {
    const DateTime d = addSeconds(t, 0); // fills in the day of the week
    return std::string(kWeekdays[d.dayOfWeek]) + ", " + kMonths[d.month - 1] + " " + std::to_string(d.day) + ", " +
           std::to_string(d.year);
}

std::optional<DateTime> parseLongDate(const std::string& s) {
    size_t pos = s.find(", ");
    if (pos == std::string::npos) return std::nullopt;
    pos += 2;
    DateTime t;
    t.month = 0;
    for (int m = 0; m < 12 && t.month == 0; ++m) {
        const std::string name = std::string(kMonths[m]) + " ";
        // The trailing space makes the whole month name match.
        if (s.compare(pos, name.size(), name) == 0) t.month = m + 1, pos += name.size();
    }
    if (t.month == 0 || !number(s, pos, 2, t.day) || !expect(s, pos, ',') || !expect(s, pos, ' ') ||
        !number(s, pos, 4, t.year) || pos != s.size() || t.day < 1 || t.day > daysInMonth(t.year, t.month))
        return std::nullopt;
    // Supplies the weekday for the comparison below, which also refuses "December 05, 2026", as
    // the day is written without a leading zero.
    t = addSeconds(t, 0);
    // The day of the week must be the date's own.
    if (longDateText(t) != s) return std::nullopt;
    return t;
}

std::string generalDateTimeText(const DateTime& t) {
    char text[48];
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d %s", t.month, t.day, t.year, hour12, t.minute, t.second,
                  t.hour < 12 ? "AM" : "PM");
    return text;
}

std::string invariantDateTimeText(const DateTime& t) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

std::optional<DateTime> parseStoredDateTime(const std::string& s) {
    // The length is tested first, which keeps the indexing in range. "12/26/2026 10:05 PM" also
    // has 19 characters, but its separators send it to the other parser.
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':')
        return parseMonthDayYear12h(s);
    // Without this, stoi could throw, or accept a sign or space as in "+7".
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
    auto at = [&](size_t pos, size_t len) { return std::stoi(s.substr(pos, len)); };
    DateTime t;
    t.year = at(0, 4), t.month = at(5, 2), t.day = at(8, 2);
    t.hour = at(11, 2), t.minute = at(14, 2), t.second = at(17, 2);
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month) || t.hour > 23 ||
        t.minute > 59 || t.second > 59)
        return std::nullopt;
    return addSeconds(t, 0);
}

} // namespace engine

#include "platform/core/DateText.hpp"

#include <cctype>
#include <cstdio>

namespace engine {

namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : days[m - 1];
}

// Reads 1 to `maxDigits` digits at `pos`.
bool number(const std::string& s, size_t& pos, int maxDigits, int& out) {
    size_t start = pos;
    long v = 0;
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
    if (pos < s.size() && s[pos] == ':' && !number(s, ++pos, 2, t.second)) return std::nullopt;
    if (!expect(s, pos, ' ') || pos + 2 != s.size()) return std::nullopt;
    const std::string half = s.substr(pos);
    if (half != "AM" && half != "PM") return std::nullopt;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month) || hour12 < 1 ||
        hour12 > 12 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    t.hour = (hour12 % 12) + (half == "PM" ? 12 : 0);
    return addSeconds(t, 0);
}

int64_t serialSeconds(const DateTime& t) {
    return daysFromCivil(t.year, t.month, t.day) * 86400 + int64_t(t.hour) * 3600 + int64_t(t.minute) * 60 + t.second;
}

DateTime addSeconds(const DateTime& t, int64_t seconds) {
    const int64_t total = serialSeconds(t) + seconds;
    int64_t days = total >= 0 ? total / 86400 : (total - 86399) / 86400;
    const int64_t rest = total - days * 86400;
    DateTime out;
    out.hour = int(rest / 3600);
    out.minute = int(rest % 3600 / 60);
    out.second = int(rest % 60);
    out.dayOfWeek = int(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday
    // Civil date from days (inverse of daysFromCivil).
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    out.day = int(doy - (153 * mp + 2) / 5 + 1);
    out.month = int(mp < 10 ? mp + 3 : mp - 9);
    out.year = int(yoe + era * 400 + (out.month <= 2));
    out.dayOfYear = int(daysFromCivil(out.year, out.month, out.day) - daysFromCivil(out.year, 1, 1) + 1);
    return out;
}

} // namespace engine

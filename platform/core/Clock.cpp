/*
 * Answers from the system clock until a test pins a moment in fixed_; from then on time moves only
 * through advance() or another setFixed(). The pinned state is static, so it is shared by the
 * whole program until useRealClock() clears it.
 */
#include "platform/core/Clock.hpp"

#include <ctime>

namespace engine {

std::optional<int64_t> Clock::fixed_;
int Clock::offset_ = 0;

int64_t Clock::utcSeconds() {
    if (fixed_) return *fixed_;
    return static_cast<int64_t>(std::time(nullptr));
}

static DateTime fromTm(const std::tm& t) {
    DateTime d;
    // std::tm counts years from 1900, and months and days of the year from 0.
    d.year = t.tm_year + 1900;
    d.month = t.tm_mon + 1;
    d.day = t.tm_mday;
    d.hour = t.tm_hour;
    d.minute = t.tm_min;
    d.second = t.tm_sec;
    d.dayOfWeek = t.tm_wday;
    d.dayOfYear = t.tm_yday + 1;
    return d;
}

DateTime Clock::toLocal(int64_t utc) {
    std::tm t{};
    if (fixed_) {
        // Shifting the moment and reading it as UTC keeps the machine's time zone out: moment 0
        // with offset 3600 reads as 01:00 on 1 January 1970.
        const std::time_t shifted = static_cast<std::time_t>(utc + offset_);
        gmtime_r(&shifted, &t);
    } else {
        const std::time_t tt = static_cast<std::time_t>(utc);
        localtime_r(&tt, &t);
    }
    return fromTm(t);
}

DateTime Clock::localNow() { return toLocal(utcSeconds()); }

void Clock::setFixed(int64_t utc, int offset) {
    fixed_ = utc;
    offset_ = offset;
}

void Clock::advance(int64_t seconds) {
    // Advancing a running clock first pins it at the present, so it stands still afterwards.
    if (!fixed_) fixed_ = static_cast<int64_t>(std::time(nullptr));
    *fixed_ += seconds;
}

void Clock::useRealClock() {
    fixed_.reset();
    offset_ = 0;
}

bool Clock::isFixed() { return fixed_.has_value(); }

} // namespace engine

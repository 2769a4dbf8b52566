#pragma once
// Rounding halves away from zero, as std::round, std::lround and std::llround
// do, without their library calls: the draw pass rounds every quad's edges and
// picture parts, and every row of a turned picture.
#include <cmath>
#include <cstdint>

namespace engine {

// Below 2^23 (a float) or 2^52 (a double) a number's part after the point is
// exact; from there on it is whole already.
inline float rounded(float x) {
    if (!(std::fabs(x) < 8388608.f)) return std::round(x);
    const int whole = int(x);
    const float part = x - float(whole);
    return std::copysign(float(whole + int(part >= 0.5f) - int(part <= -0.5f)), x);
}

inline long roundedToLong(float x) {
    if (!(std::fabs(x) < 8388608.f)) return std::lround(x);
    return long(rounded(x));
}

inline int64_t roundedToLong(double x) {
    if (!(std::fabs(x) < 0x1p52)) return std::llround(x);
    const int64_t whole = int64_t(x);
    const double part = x - double(whole);
    return whole + int64_t(part >= 0.5) - int64_t(part <= -0.5);
}

} // namespace engine

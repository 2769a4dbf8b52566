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

// std::floor and std::ceil the same way (every quad's bounds, every row of
// a turned quad): a number's whole part, one down or up where it was not whole.
inline float floored(float x) {
    if (!(std::fabs(x) < 8388608.f)) return std::floor(x);
    const float whole = float(int(x));
    return whole > x ? whole - 1 : whole;
}

inline float ceiled(float x) {
    if (!(std::fabs(x) < 8388608.f)) return std::ceil(x);
    const float whole = float(int(x));
    return whole < x ? whole + 1 : whole;
}

inline double ceiled(double x) {
    if (!(std::fabs(x) < 0x1p52)) return std::ceil(x);
    const double whole = double(int64_t(x));
    return whole < x ? whole + 1 : whole;
}

} // namespace engine

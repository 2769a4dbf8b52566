// The draw pass's own rounding gives the library's values: halves away from
// zero, a zero's sign kept, whole numbers past the exact range left alone.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Rounding.hpp"

namespace {

using engine::rounded;
using engine::roundedToLong;

TEST(Rounding, GivesTheLibrarysValuesAtHalvesAndAroundThem) {
    for (float x : {0.f, -0.f, 0.5f, -0.5f, 1.5f, -1.5f, 2.5f, -2.5f, 0.49999997f, -0.49999997f, 0.3f, -0.3f, 1e-30f, 239.5f, 480.49997f,
                    -17.5f, 4194303.5f, -4194303.5f, 8388607.f, 8388608.f, 16777217.f, -3e9f, 1e30f}) {
        for (float y : {x, std::nextafter(x, 1e38f), std::nextafter(x, -1e38f)}) {
            EXPECT_EQ(std::signbit(rounded(y)), std::signbit(std::round(y))) << y;
            EXPECT_EQ(rounded(y), std::round(y)) << y;
            if (std::fabs(y) < 1e18f) {
                EXPECT_EQ(roundedToLong(y), std::lround(y)) << y;
            }
        }
    }
    for (double x : {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994, -0.49999999999999994, 1e-300, 65535.5, -65535.5,
                     3.0e9 + 0.5, -3.0e9 - 0.5, 0x1p52 - 0.5, -0x1p52 + 0.5, 0x1p52, 0x1p53 + 2, -0x1p60})
        for (double y : {x, std::nextafter(x, 1e300), std::nextafter(x, -1e300)}) EXPECT_EQ(roundedToLong(y), std::llround(y)) << y;
}

// Floor and ceiling give the library's whole numbers (a zero's sign aside:
// their callers take the number as an int) on both sides of whole and half
// values, negative ones and those past the exact range.
TEST(Rounding, FloorAndCeilingGiveTheLibrarysWholeNumbers) {
    for (float x : {0.f, 0.5f, -0.5f, 1.f, -1.f, 0.3f, -0.3f, 1e-30f, -1e-30f, 239.5f, 480.f, -17.25f, 4194303.5f, -4194303.5f, 8388607.f,
                    8388608.f, 16777217.f, -3e9f, 1e30f}) {
        for (float y : {x, std::nextafter(x, 1e38f), std::nextafter(x, -1e38f)}) {
            EXPECT_EQ(engine::floored(y), std::floor(y)) << y;
            EXPECT_EQ(engine::ceiled(y), std::ceil(y)) << y;
        }
    }
    for (double x : {0.0, 0.5, -0.5, 1.0, -1.0, 1e-300, -1e-300, 65535.5, -65535.5, 3.0e9 + 0.25, 0x1p52 - 0.5, -0x1p52 + 0.5, 0x1p52, -0x1p60})
        for (double y : {x, std::nextafter(x, 1e300), std::nextafter(x, -1e300)}) EXPECT_EQ(engine::ceiled(y), std::ceil(y)) << y;
}

} // namespace

// Easing curves at known points, and easing names.
#include <gtest/gtest.h>

#include "harness/Harness.hpp"
#include "platform/tween/Easing.hpp"

using namespace engine;

namespace {

// t is progress from 0 to 1, not seconds; expected is the eased share of the way at that point.
struct EasePoint {
    EaseType type;
    float t;
    float expected;
};

class EasingAtKnownPoints : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EasingAtKnownPoints, GivesTheCurveValue) {
    const auto& p = GetParam();
    EXPECT_NEAR(ease(p.type, p.t), p.expected, 1e-4) << easeName(p.type) << " at " << p.t;
}

// Several values can be worked by hand at t 0.5: easeOutCubic 1 - 0.5^3 = 0.875, easeInQuad 0.5^2
// = 0.25, easeOutCirc sqrt(1 - 0.5^2) = 0.8660254.
INSTANTIATE_TEST_SUITE_P(Curves, EasingAtKnownPoints,
                         ::testing::Values(EasePoint{EaseType::linear, 0.25f, 0.25f},
                                           EasePoint{EaseType::easeInOutSine, 0.5f, 0.5f},
                                           EasePoint{EaseType::easeInOutSine, 0.25f, 0.1464466f},
                                           EasePoint{EaseType::easeOutCubic, 0.5f, 0.875f},
                                           EasePoint{EaseType::easeInQuad, 0.5f, 0.25f},
                                           EasePoint{EaseType::easeOutCirc, 0.5f, 0.8660254f},
                                           EasePoint{EaseType::easeOutBack, 0.5f, 1.0876975f},
                                           EasePoint{EaseType::easeOutBounce, 0.5f, 0.765625f},
                                           EasePoint{EaseType::easeInOutElastic, 0.5f, 0.5f},
                                           EasePoint{EaseType::easeOutExpo, 0.5f, 0.96875f}));

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Curves are visited by enum number up to and including spring, so one numbered after it would
    // go untested.
    for (int i = 0; i <= static_cast<int>(EaseType::spring); ++i) {
        const auto e = static_cast<EaseType>(i);
        EXPECT_FLOAT_EQ(ease(e, 0), 0) << easeName(e);
        EXPECT_FLOAT_EQ(ease(e, 1), 1) << easeName(e);
        // A curve that only special-cases t = 1 would pass the exact check above, so a point just
        // before the end must also be near 1.
        EXPECT_NEAR(ease(e, 0.999f), 1, 0.05) << easeName(e) << " jumps at the end";
    }
}

TEST(Easing, OvershootingCurvesLeaveTheUnitRangeOnTheWay) {
    // easeOutBack passes 1 before settling and easeInBack dips below 0 first, so results must not
    // be clamped to 0..1.
    EXPECT_GT(ease(EaseType::easeOutBack, 0.6f), 1);
    EXPECT_LT(ease(EaseType::easeInBack, 0.3f), 0);
}

TEST(Easing, NamesRoundTripAndIgnoreCase) {
    for (int i = 0; i <= static_cast<int>(EaseType::spring); ++i) {
        const auto e = static_cast<EaseType>(i);
        EXPECT_EQ(easeFromName(easeName(e)), e);
    }
    EXPECT_EQ(easeFromName("EASEOUTBACK"), EaseType::easeOutBack);
    // Only case is forgiven: a loosely worded name gives an empty optional, not the closest curve.
    EXPECT_FALSE(easeFromName("in-out elastic").has_value());
}

TEST(Easing, UnknownNameFallsBackWithOneWarning) {
    testing_support::Harness h;
    EXPECT_EQ(easeFromNameOr("wobbly", EaseType::linear), EaseType::linear);
    EXPECT_EQ(easeFromNameOr("wobbly", EaseType::linear), EaseType::linear);
    // Both calls return the fallback, but the same bad name is logged once, not once per call.
    EXPECT_EQ(h.log().count("Unknown easing 'wobbly'"), 1);
}

} // namespace

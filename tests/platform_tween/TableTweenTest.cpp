// Argument-table tweens: timing with easing, speed, time scale, completions by name,
// single coordinates, paths, fades, shakes.
#include <gtest/gtest.h>

#include <cmath>

#include "harness/Harness.hpp"
#include "harness/VecChecks.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/tween/Tween.hpp"
#include "platform_tween/TweenTestSupport.hpp"

using namespace engine;
using testing_support::Harness;
using tween_tests::AlphaProbe;
using tween_tests::Receiver;

namespace {

class TableTween : public ::testing::Test {
protected:
    Harness h;
    SceneObject* obj = h.engine().create("piece");
};

using testing_support::expectNear;

struct EasedMove {
    const char* easing;
    float atSeconds;
    float expectedX; // moving x from 0 to 10 in 1 s
};

// Takes the parameter through WithParamInterface because TableTween already derives from Test;
// TestWithParam would add a second Test base.
class TableTweenEasing : public TableTween, public ::testing::WithParamInterface<EasedMove> {};

TEST_P(TableTweenEasing, PositionFollowsTheNamedCurve) {
    const auto& p = GetParam();
    Tween::moveTo(obj, TweenArgs().position({10, 0, 0}).time(1).easing(p.easing));
    h.stepSeconds(p.atSeconds);
    EXPECT_NEAR(obj->transform().position().x, p.expectedX, 1e-3);
}

// Expected x is the curve value times 10, so easeOutBack at half time is already past the target
// at 10.876975. The last row samples at 2 s, after the 1 s move, and checks that the object stays
// at 10.
INSTANTIATE_TEST_SUITE_P(Curves, TableTweenEasing,
                         ::testing::Values(EasedMove{"linear", 0.25f, 2.5f}, EasedMove{"easeInOutSine", 0.5f, 5.f},
                                           EasedMove{"easeOutCubic", 0.5f, 8.75f},
                                           EasedMove{"easeOutBack", 0.5f, 10.876975f},
                                           EasedMove{"easeOutBounce", 0.5f, 7.65625f},
                                           EasedMove{"linear", 2.f, 10.f}));

TEST_F(TableTween, WithoutAnEasingTheDocumentedDefaultApplies) {
    // No time is given either: 8.75 at 0.5 s and 10 at 1 s also pin the default duration to 1 s.
    Tween::moveTo(obj, TweenArgs().position({10, 0, 0}));
    h.stepSeconds(0.5);
    // easeOutCubic, the documented default: 1 - (1 - 0.5)^3 of the way at half time.
    EXPECT_NEAR(obj->transform().position().x, 8.75f, 1e-3);
    h.stepSeconds(0.5);
    EXPECT_NEAR(obj->transform().position().x, 10, 1e-4);
}

struct SpeedCase {
    const char* what;
    float expectedSeconds;
};

TEST_F(TableTween, SpeedMeansDistanceOverSpeedForMovesScalesAndPaths) {
    // Distance 3 at speed 15: 0.2 s.
    TweenId move = Tween::moveTo(obj, TweenArgs().position({3, 0, 0}).speed(15).easing("linear"));
    // Scale (1,1,1) to (10,10,1): a distance of |(9,9,0)| in scale space.
    SceneObject* other = h.engine().create("other");
    TweenId scale = Tween::scaleTo(other, TweenArgs().scale({10, 10, 1}).speed(15).easing("linear"));
    // The root of 162 is about 12.728, so at speed 15 the scale takes about 0.849 s.
    const float scaleSeconds = std::sqrt(81.f + 81.f) / 15;

    h.stepSeconds(0.1);
    EXPECT_NEAR(obj->transform().position().x, 1.5, 1e-3);
    h.stepSeconds(0.1);
    EXPECT_FALSE(Tween::isTweening(move));
    EXPECT_NEAR(obj->transform().position().x, 3, 1e-4);
    EXPECT_TRUE(Tween::isTweening(scale));
    // Two short steps close in on the end: 0.2 s are already gone, so this stops 0.02 s before it
    // and the next one goes 0.02 s past. A wrong distance formula would miss that window.
    h.stepSeconds(scaleSeconds - 0.2 - 0.02);
    EXPECT_TRUE(Tween::isTweening(scale));
    h.stepSeconds(0.04);
    EXPECT_FALSE(Tween::isTweening(scale));
    expectNear(other->transform().localScale(), {10, 10, 1});
}

TEST_F(TableTween, TimeScaleZeroFreezesTweensAndTheyGoOnAfterwards) {
    Tween::moveTo(obj, TweenArgs().position({10, 0, 0}).time(1).easing("linear"));
    h.stepSeconds(0.5);
    Time::setTimeScale(0);
    // These 120 frames pass without any scaled time; afterwards 0.25 s adds only 2.5, so the tween
    // does not catch up.
    h.step(120);
    EXPECT_NEAR(obj->transform().position().x, 5, 1e-3);
    Time::setTimeScale(1);
    h.stepSeconds(0.25);
    EXPECT_NEAR(obj->transform().position().x, 7.5, 1e-3);
}

TEST_F(TableTween, IgnoringTimeScaleKeepsMovingWhilePaused) {
    Tween::moveTo(obj, TweenArgs().position({10, 0, 0}).time(1).easing("linear").ignoreTimeScale(true));
    Time::setTimeScale(0);
    h.stepSeconds(0.5);
    EXPECT_NEAR(obj->transform().position().x, 5, 1e-3);
}

TEST_F(TableTween, CompletionByNameCarriesItsParameterToTheNamedTarget) {
    auto* own = obj->addComponent<Receiver>();
    SceneObject* hud = h.engine().create("hud");
    auto* remote = hud->addComponent<Receiver>("ResetEffect");
    // With no target the named receiver is looked up on the moved object itself; the second tween
    // names hud and hands it 40.
    Tween::moveTo(obj, TweenArgs().position({1, 0, 0}).time(0.5f).oncomplete("onCompelet"));
    Tween::moveTo(obj, TweenArgs().y(2).time(0.5f).oncomplete("ResetEffect", hud, 40));

    h.stepSeconds(0.45);
    EXPECT_TRUE(own->calls.empty());
    h.stepSeconds(0.1);
    ASSERT_EQ(own->calls.size(), 1u);
    // A completion without a parameter still calls the receiver, with an empty any.
    EXPECT_FALSE(own->calls[0].has_value());
    ASSERT_EQ(remote->calls.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(remote->calls[0]), 40);
    h.step(60);
    EXPECT_EQ(own->calls.size(), 1u) << "a completion runs once";
}

TEST_F(TableTween, CompletionTargetDestroyedMeanwhileGetsNothing) {
    SceneObject* hud = h.engine().create("hud");
    hud->addComponent<Receiver>();
    Tween::moveTo(obj, TweenArgs().position({1, 0, 0}).time(0.5f).oncomplete("onCompelet", hud));
    // The target goes before the tween ends. The completion is then dropped silently, without even
    // the warning about a missing receiver.
    h.engine().destroy(hud);
    h.stepSeconds(1);
    EXPECT_FALSE(h.log().contains("has no receiver"));
}

TEST_F(TableTween, ATweenWhoseObjectIsDestroyedStopsWithoutCompleting) {
    int completions = 0;
    Tween::moveTo(obj, TweenArgs().position({1, 0, 0}).time(0.5f).oncomplete([&] { ++completions; }));
    h.step(3);
    h.engine().destroy(obj);
    h.stepSeconds(1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tween::activeCount(), 0u);
}

TEST_F(TableTween, SingleCoordinateMoveLeavesTheOtherCoordinatesToOthers) {
    obj->transform().setPosition({4, 0, 7});
    Tween::moveTo(obj, TweenArgs().y(1).time(1).easing("linear"));
    // Runs beside the y move. Half way, x has gone from 4 to 2 and y from 0 to 0.5; if either
    // tween wrote the whole position, it could undo the other's axis.
    Tween::moveTo(obj, TweenArgs().x(0).time(1).easing("linear"));
    h.stepSeconds(0.5);
    expectNear(obj->transform().position(), {2, 0.5f, 7});
}

TEST_F(TableTween, LocalMovesWorkInTheParentsSpace) {
    SceneObject* parent = h.engine().create("parent");
    parent->transform().setPosition({100, 0, 0});
    obj->setParent(parent, false);
    Tween::moveTo(obj, TweenArgs().position({2, 0, 0}).time(1).easing("linear").isLocal(true));
    h.stepSeconds(1);
    expectNear(obj->transform().localPosition(), {2, 0, 0});
    expectNear(obj->transform().position(), {102, 0, 0});
}

TEST_F(TableTween, DelayedMoveStartsFromWhereTheObjectIsWhenTheDelayEnds) {
    Tween::moveTo(obj, TweenArgs().position({10, 0, 0}).time(1).delay(0.5f).easing("linear"));
    h.stepSeconds(0.25);
    // Moved during the delay, which shows two things: the waiting tween does not write yet, and
    // its start is read when the delay ends. Half way from 6 to 10 is 8; a start read at the call
    // would give 5.
    obj->transform().setPosition({6, 0, 0});
    EXPECT_NEAR(obj->transform().position().x, 6, 1e-4);
    h.stepSeconds(0.25 + 0.5);
    EXPECT_NEAR(obj->transform().position().x, 8, 1e-3);
}

TEST_F(TableTween, MoveByAndMoveFromAndScaleBy) {
    obj->transform().setPosition({1, 1, 0});
    Tween::moveBy(obj, TweenArgs().amount({2, 0, 0}).time(1));
    SceneObject* b = h.engine().create("b");
    b->transform().setPosition({5, 5, 0});
    // The argument is the start and the object's present place the end: one frame gives 5 / 60,
    // about 0.083, well under 0.2.
    Tween::moveFrom(b, TweenArgs().position({0, 5, 0}).time(1).easing("linear"));
    SceneObject* c = h.engine().create("c");
    c->transform().setLocalScale({2, 2, 1});
    // The argument is a factor per axis: x is 2 * 2 = 4 and z is 1 * 1 = 1. Adding would give z 2.
    Tween::scaleBy(c, TweenArgs().scale({2, 2, 1}).time(1));
    h.step();
    EXPECT_LT(b->transform().position().x, 0.2f) << "a from-tween starts at its argument";
    h.stepSeconds(1);
    expectNear(obj->transform().position(), {3, 1, 0});
    expectNear(b->transform().position(), {5, 5, 0});
    expectNear(c->transform().localScale(), {4, 4, 1});
}

TEST_F(TableTween, ScaleFromZeroGrowsToTheObjectsOwnScale) {
    obj->transform().setLocalScale({0.8f, 0.8f, 1});
    obj->addComponent<Receiver>("onCompete");
    Tween::scaleFrom(obj, TweenArgs().scale({0, 0, 0}).time(1).oncomplete("onCompete"));
    // One frame is enough to see the start: x is still near 0, not the 0.8 the object had before.
    h.step();
    EXPECT_LT(obj->transform().localScale().x, 0.1f);
    h.stepSeconds(1);
    expectNear(obj->transform().localScale(), {0.8f, 0.8f, 1});
    EXPECT_EQ(obj->getComponent<Receiver>()->calls.size(), 1u);
}

TEST_F(TableTween, RotateByAFullTurnEndsAtThreeHundredSixtyDegrees) {
    Tween::rotateBy(obj, TweenArgs().amount({0, 0, 360}).time(0.9f).easing("linear"));
    h.stepSeconds(0.45);
    EXPECT_NEAR(obj->transform().localEulerAngles().z, 180, 0.5);
    h.stepSeconds(0.5);
    // The angle must read 360, not 0, so a full turn is not wrapped away when it ends.
    EXPECT_NEAR(obj->transform().localEulerAngles().z, 360, 1e-3);
}

TEST_F(TableTween, PathPassesThroughEveryPointAndEndsOnTheLast) {
    obj->transform().setPosition({0, 0, 0});
    const std::vector<Vec3> points{{0, 0, 0}, {2, 3, 0}, {4, 0, 0}};
    Tween::moveTo(obj, TweenArgs().path(points).time(1).easing("linear"));
    // The two legs are equally long, so the middle point is reached half-way.
    h.stepSeconds(0.5);
    expectNear(obj->transform().position(), {2, 3, 0}, 1e-2f);
    h.stepSeconds(0.5);
    expectNear(obj->transform().position(), {4, 0, 0});
}

TEST_F(TableTween, PathNotStartingAtTheObjectBeginsWhereTheObjectIs) {
    obj->transform().setPosition({-5, 0, 0});
    Tween::moveTo(obj, TweenArgs().path({{0, 0, 0}, {5, 0, 0}}).time(1).easing("linear"));
    // The route is -5 to 0 to 5. One frame covers 10 / 60 of a unit and leaves x near -4.83;
    // starting at the first point would give 0 or more.
    h.step();
    EXPECT_LT(obj->transform().position().x, -4.5f) << "no jump to the first point";
}

TEST_F(TableTween, FadeReachesChildrenUnlessToldNot) {
    auto* own = obj->addComponent<AlphaProbe>(1.f);
    SceneObject* child = h.engine().create("child", obj);
    auto* kid = child->addComponent<AlphaProbe>(0.5f);
    Tween::fadeTo(obj, TweenArgs().alpha(0).time(1).easing("linear").includeChildren(false));
    h.stepSeconds(1);
    EXPECT_NEAR(own->alpha, 0, 1e-4);
    EXPECT_NEAR(kid->alpha, 0.5f, 1e-4);

    own->alpha = 1;
    Tween::fadeTo(obj, TweenArgs().alpha(0).time(1).easing("linear"));
    h.stepSeconds(0.5);
    EXPECT_NEAR(own->alpha, 0.5f, 1e-3);
    // Half of 0.5 is 0.25; starting the child from the parent's alpha would give 0.5.
    EXPECT_NEAR(kid->alpha, 0.25f, 1e-3) << "each target fades from its own alpha";
}

TEST_F(TableTween, ValueTweenReportsEachValueWithTheObject) {
    std::vector<float> values;
    SceneObject* seen = nullptr;
    Tween::valueTo(obj, TweenArgs().from(0).to(2).time(1).easing("linear").onupdate([&](float v, const std::any& o) {
        values.push_back(v);
        seen = std::any_cast<SceneObject*>(o);
    }));
    h.stepSeconds(1);
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.front(), 2.f / 60, 1e-4) << "the first frame reports one frame's worth";
    EXPECT_NEAR(values.back(), 2, 1e-4);
    EXPECT_EQ(seen, obj);
}

TEST_F(TableTween, ShakeStaysWithinTheAmountAndPutsTheObjectBackWithoutTouchingTheGameRandom) {
    obj->transform().setPosition({1, 2, 0});
    // Notes the first draw for this seed, then seeds again. If the shake took numbers from Random,
    // the draw at the end would differ.
    Random::seed(99);
    const float expectedDraw = Random::value();
    Random::seed(99);
    Tween::shakePosition(obj, TweenArgs().y(0.5f).time(0.8f));
    bool moved = false;
    // 40 frames are about 0.67 s, inside the 0.8 s shake. Only y was given, so x must hold at 1.
    for (int i = 0; i < 40; ++i) {
        h.step();
        const Vec3 p = obj->transform().position();
        EXPECT_FLOAT_EQ(p.x, 1);
        EXPECT_LE(std::fabs(p.y - 2), 0.5f + 1e-5f);
        // Without this a shake that does nothing would pass the limit check.
        moved = moved || std::fabs(p.y - 2) > 1e-3f;
    }
    h.stepSeconds(0.5);
    EXPECT_TRUE(moved);
    expectNear(obj->transform().position(), {1, 2, 0}, 1e-6f);
    EXPECT_FLOAT_EQ(Random::value(), expectedDraw);
}

// Overlapping shakes (two blasts 0.4 s apart, a third before either ends)
// leave the object where it rested, whichever ends first.
TEST_F(TableTween, OverlappingShakesPutTheObjectBackAtItsRest) {
    obj->transform().setPosition({1, 2, 0});
    Tween::shakePosition(obj, TweenArgs().y(0.5f).time(0.8f));
    h.stepSeconds(0.4);
    // Starts while the first shake may have the object off its rest. It must return to the rest at
    // (1, 2, 0), not to the shifted place it finds, or the error would stay for good.
    Tween::shakePosition(obj, TweenArgs().y(0.5f).time(0.8f));
    h.stepSeconds(0.1);
    Tween::shakePosition(obj, TweenArgs().amount({0.3f, 0.5f, 0}).time(0.3f));
    // The shakes run 0 to 0.8 s, 0.4 to 1.2 s and 0.5 to 0.8 s. These 60 frames go from 0.5 to 1.5
    // s, past all three ends, and the joint offset must still keep to 0.5, not add up.
    for (int i = 0; i < 60; ++i) {
        h.step();
        EXPECT_LE(std::fabs(obj->transform().position().y - 2), 0.5f + 1e-5f) << "frame " << i;
    }
    h.stepSeconds(0.5);
    expectNear(obj->transform().position(), {1, 2, 0}, 1e-6f);
}

TEST_F(TableTween, ZeroSpeedIsRefusedAndEndsAtOnce) {
    // Distance over speed has no value at 0, so the call warns and the object is put on its target
    // at the next step.
    Tween::moveTo(obj, TweenArgs().position({1, 0, 0}).speed(0));
    h.step();
    EXPECT_NEAR(obj->transform().position().x, 1, 1e-5);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "speed must be above 0"));
}

TEST_F(TableTween, NullObjectIsRefusedWithAWarning) {
    // An id of 0 means no tween was started, and the null object is reported instead of being
    // used.
    EXPECT_EQ(Tween::moveTo(nullptr, TweenArgs().position({1, 0, 0})), 0u);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "no object"));
}

} // namespace

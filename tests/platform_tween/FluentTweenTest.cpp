// Fluent tweens: ids, cancelling, loops, two moves on one object, curves, value tweens.
#include <gtest/gtest.h>

#include "harness/Harness.hpp"
#include "platform/core/Engine.hpp"
#include "platform/tween/Curves.hpp"
#include "platform/tween/Tween.hpp"
#include "platform_tween/TweenTestSupport.hpp"

using namespace engine;
using testing_support::Harness;

namespace {

class FluentTween : public ::testing::Test {
protected:
    Harness h;
    // h must be declared above obj: members are built in that order, and obj is made by the engine
    // inside h.
    SceneObject* obj = h.engine().create("piece");
    float x() const { return obj->transform().position().x; }
};

TEST_F(FluentTween, MoveIsLinearByDefaultAndCompletesOnce) {
    int done = 0;
    TweenId id = Tween::move(obj, {10, 0, 0}, 1).setOnComplete([&] { ++done; });
    EXPECT_NE(id, 0u);
    h.stepSeconds(0.3);
    EXPECT_NEAR(x(), 3, 1e-3);
    h.stepSeconds(0.7);
    EXPECT_NEAR(x(), 10, 1e-4);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Tween::isTweening(id));
}

TEST_F(FluentTween, CancelByIdStopsWithoutCompletionAndLeavesOthersRunning) {
    int done = 0;
    SceneObject* other = h.engine().create("other");
    TweenId a = Tween::move(obj, {10, 0, 0}, 1).setOnComplete([&] { ++done; });
    TweenId b = Tween::move(other, {10, 0, 0}, 1).setOnComplete([&] { ++done; });
    h.stepSeconds(0.5);
    EXPECT_TRUE(Tween::cancel(a));
    EXPECT_FALSE(Tween::cancel(a)) << "a second cancel finds nothing";
    h.stepSeconds(1);
    EXPECT_NEAR(x(), 5, 1e-3) << "a cancelled tween leaves the object where it was";
    // The count comes from b alone: 1.5 s have passed, beyond its 1 s, while a was stopped at half
    // way.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Tween::isTweening(b));
}

TEST_F(FluentTween, CancelAllStopsEveryTweenOfOneObjectOnly) {
    SceneObject* child = h.engine().create("child", obj);
    SceneObject* other = h.engine().create("other");
    Tween::move(obj, {10, 0, 0}, 1);
    Tween::scale(obj, {2, 2, 2}, 1);
    Tween::move(child, {1, 0, 0}, 1);
    Tween::move(other, {1, 0, 0}, 1);
    EXPECT_EQ(Tween::cancelAll(obj), 2);
    EXPECT_FALSE(Tween::isTweening(obj));
    EXPECT_TRUE(Tween::isTweening(child));
    // With true the cancel reaches children too. Nothing is left on obj itself, so the 1 is the
    // child's move.
    EXPECT_EQ(Tween::cancelAll(obj, true), 1);
    EXPECT_FALSE(Tween::isTweening(child));
    EXPECT_TRUE(Tween::isTweening(other));
}

TEST_F(FluentTween, CancellingFromACompletionOrUpdateIsSafe) {
    SceneObject* other = h.engine().create("other");
    TweenId second = Tween::move(other, {5, 0, 0}, 2);
    // The callback cancels one tween and starts another while tweens are being updated, so the set
    // of tweens has to stand changes in the middle of a pass.
    Tween::move(obj, {1, 0, 0}, 0.1f).setOnComplete([&] {
        Tween::cancel(second);
        Tween::move(obj, {2, 0, 0}, 0.1f);
    });
    h.stepSeconds(0.5);
    EXPECT_FALSE(Tween::isTweening(second));
    EXPECT_NEAR(x(), 2, 1e-4);
}

struct PingPongPoint {
    float atSeconds;
    float expectedX;
};

TEST_F(FluentTween, PingPongGoesThereAndBackTheGivenNumberOfTimesAndEndsAtTheStart) {
    int done = 0;
    // A count of 2 means two full round trips: four legs of 1 s, ending at 4 s with x back at 0.
    Tween::move(obj, {4, 0, 0}, 1).setLoopPingPong(2).setOnComplete([&] { ++done; });
    const PingPongPoint points[] = {{0.5f, 2}, {1.0f, 4}, {1.5f, 2}, {2.0f, 0}, {2.25f, 1}, {3.5f, 2}};
    double at = 0;
    for (auto p : points) {
        h.stepSeconds(p.atSeconds - at);
        at = p.atSeconds;
        EXPECT_NEAR(x(), p.expectedX, 2e-2) << "at " << p.atSeconds << " s";
    }
    EXPECT_EQ(done, 0);
    // Takes the clock to 4.1 s, just past the last leg; completion waits for the whole run, not
    // for each trip.
    h.stepSeconds(0.6);
    EXPECT_NEAR(x(), 0, 1e-4);
    EXPECT_EQ(done, 1);
}

TEST_F(FluentTween, EndlessPingPongScaleRunsUntilCancelled) {
    TweenId id = Tween::scale(obj, {1.45f, 1.45f, 1}, 0.5f).setLoopPingPong();
    h.stepSeconds(30);
    EXPECT_TRUE(Tween::isTweening(id));
    Tween::cancel(id);
    EXPECT_FALSE(Tween::isTweening(obj));
}

TEST_F(FluentTween, LoopCountRestartsFromTheStartEachTime) {
    int done = 0;
    Tween::move(obj, {4, 0, 0}, 1).setLoopCount(3).setOnComplete([&] { ++done; });
    // Half way through the second run x is 2; at 2.5 s, half way through the third, it is 2 again.
    // After 3 s it rests at 4, the target, where a ping-pong would end at the start.
    h.stepSeconds(1.5);
    EXPECT_NEAR(x(), 2, 2e-2);
    h.stepSeconds(1.0);
    EXPECT_NEAR(x(), 2, 2e-2);
    EXPECT_EQ(done, 0);
    h.stepSeconds(1.0);
    EXPECT_NEAR(x(), 4, 1e-4);
    EXPECT_EQ(done, 1);
}

TEST_F(FluentTween, TwoMovesOnOneObjectBothRunAndTheLaterStartedWins) {
    int firstDone = 0;
    Tween::move(obj, {10, 0, 0}, 1).setOnComplete([&] { ++firstDone; });
    h.stepSeconds(0.5);
    Tween::move(obj, {-10, 0, 0}, 1);
    // Both tweens write x in this step: the first slightly above 5, the second slightly below 5,
    // where it began. The value left over shows which wrote last.
    h.step();
    EXPECT_LT(x(), 5) << "the later move writes last";
    h.stepSeconds(0.6);
    EXPECT_EQ(firstDone, 1) << "the earlier move still runs to its end";
    h.stepSeconds(0.5);
    EXPECT_NEAR(x(), -10, 1e-4);
}

TEST_F(FluentTween, BezierFollowsTheCubicCurve) {
    const Vec3 p0{0, 0, 0}, c1{0, 2, 0}, c2{2, 2, 0}, p3{2, 0, 0};
    Tween::bezier(obj, p0, c1, c2, p3, 1);
    h.stepSeconds(0.5);
    const Vec3 mid = obj->transform().position();
    // At half way the cubic weights are 1/8, 3/8, 3/8, 1/8: x = 3/8 * 2 + 1/8 * 2 = 1 and y = 3/8
    // * 2 + 3/8 * 2 = 1.5.
    EXPECT_NEAR(mid.x, 1, 1e-3);
    EXPECT_NEAR(mid.y, 1.5f, 1e-3);
    h.stepSeconds(0.5);
    EXPECT_NEAR(obj->transform().position().x, 2, 1e-4);
    EXPECT_NEAR(obj->transform().position().y, 0, 1e-4);
}

TEST_F(FluentTween, MoveLocalUsesTheParentsSpace) {
    SceneObject* parent = h.engine().create("parent");
    parent->transform().setPosition({0, 50, 0});
    obj->setParent(parent, false);
    Tween::moveLocal(obj, {0, 1, 0}, 0.5f);
    h.stepSeconds(0.5);
    // Local y 1 under a parent at y 50 is world y 51.
    EXPECT_NEAR(obj->transform().position().y, 51, 1e-4);
}

TEST_F(FluentTween, EaseDelayAndSpeedCanBeSetAfterTheCall) {
    Tween::move(obj, {10, 0, 0}, 1).setEase("easeInOutSine").setDelay(0.5f);
    // This step only uses up the delay; the next 0.5 s is half the move, where easeInOutSine gives
    // 0.5 and so x 5.
    h.stepSeconds(0.5);
    EXPECT_NEAR(x(), 0, 1e-4);
    h.stepSeconds(0.5);
    EXPECT_NEAR(x(), 5, 1e-3);
}

TEST_F(FluentTween, ValueTweenPassesTheOwnerOrTheGivenUserObject) {
    std::vector<std::pair<float, SceneObject*>> seen;
    Tween::value(obj, 0, 1, 0.5f, [&](float v, const std::any& user) {
        // any_cast throws unless the stored type is exactly SceneObject*, so this also checks what
        // the tween passes by default.
        seen.emplace_back(v, std::any_cast<SceneObject*>(user));
    });
    int tag = 0;
    Tween::value(obj, 1, 0, 0.5f, [&](float, const std::any& user) { tag = std::any_cast<int>(user); })
        .setOnUpdateParam(7);
    h.stepSeconds(0.5);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().second, obj);
    EXPECT_NEAR(seen.back().first, 1, 1e-5);
    EXPECT_EQ(tag, 7);
}

TEST_F(FluentTween, ValueTweenDiesWithItsOwner) {
    int calls = 0;
    Tween::value(obj, 0, 1, 1, [&](float, const std::any&) { ++calls; });
    h.step(2);
    h.engine().destroy(obj);
    h.step();
    // Taken one step after the destroy, so a last call during that step would be allowed but none
    // later.
    const int before = calls;
    h.stepSeconds(1);
    EXPECT_EQ(calls, before);
}

TEST_F(FluentTween, OwnerlessValueTweenRunsToItsEnd) {
    float last = -1;
    TweenId id = Tween::value(2, 4, 0.5f, [&](float v, const std::any&) { last = v; });
    h.stepSeconds(0.25);
    EXPECT_NEAR(last, 3, 1e-3);
    h.stepSeconds(0.25);
    EXPECT_NEAR(last, 4, 1e-5);
    EXPECT_FALSE(Tween::isTweening(id));
}

TEST_F(FluentTween, SettersOnAFinishedTweenDoNothing) {
    TweenId id = Tween::move(obj, {1, 0, 0}, 0.1f);
    h.stepSeconds(0.2);
    // The id outlives its tween. A builder on it must neither revive the tween nor start a new
    // one.
    TweenBuilder(id).setDelay(5).setEase(EaseType::easeOutBack);
    EXPECT_FALSE(Tween::isTweening(id));
    EXPECT_EQ(Tween::activeCount(), 0u);
}

TEST(CatmullRom, EvenPaceOverUnevenLegs) {
    CatmullRomPath path({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
    // Legs of 1 and 3 make a length of 4, so 0.25 is distance 1. With equal time per leg x would
    // reach 1 only at 0.5.
    EXPECT_NEAR(path.at(0.25f).x, 1, 1e-3) << "a quarter of the way is the end of the short leg";
    EXPECT_NEAR(path.length(), 4, 1e-2);
    EXPECT_NEAR(path.at(1).x, 4, 1e-6);
}

} // namespace

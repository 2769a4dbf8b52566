// Widget tweens as components: forward, back, reverse half-way, loops, delay, alpha.
#include <gtest/gtest.h>

#include "harness/Harness.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/tween/WidgetTweens.hpp"
#include "platform_tween/TweenTestSupport.hpp"

using namespace engine;
using testing_support::Harness;

namespace {

// A fresh engine and panel are built for each test, with a tween that lifts the panel from y -10
// to 0 in half a second. Members are built in the order they are declared, so h must stay above
// panel, and panel above move.
class WidgetTweenTest : public ::testing::Test {
protected:
    Harness h;
    SceneObject* panel = h.engine().create("panel");
    TweenPosition* move = panel->addComponent<TweenPosition>();
    int finished = 0;

    void SetUp() override {
        move->from = {0, -10, 0};
        move->to = {0, 0, 0};
        move->duration = 0.5f;
        // The count goes up at either end of the travel, so one trip forward and one back make 2.
        move->onFinished.push_back([this] { ++finished; });
    }
    float y() const { return panel->transform().localPosition().y; }
};

TEST_F(WidgetTweenTest, DoesNothingUntilPlayed) {
    panel->transform().setLocalPosition({0, 3, 0});
    h.stepSeconds(1);
    EXPECT_FLOAT_EQ(y(), 3);
    EXPECT_FALSE(move->isPlaying());
}

TEST_F(WidgetTweenTest, PlaysForwardThenBackAndReportsEachEnd) {
    move->playForward();
    EXPECT_FLOAT_EQ(y(), -10) << "the widget jumps to its start at once";
    h.stepSeconds(0.25);
    EXPECT_NEAR(y(), -5, 1e-3);
    // 0.25 + 0.3 s runs a little past the 0.5 s duration, so rounding over the steps can't leave
    // the tween a frame short of its end.
    h.stepSeconds(0.3);
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(move->isPlaying());

    move->playReverse();
    h.stepSeconds(0.55);
    EXPECT_FLOAT_EQ(y(), -10);
    EXPECT_EQ(finished, 2);
}

// At 0.3 s of 0.5 the panel is near y -4. One reverse step must leave it between there and -10,
// which rules out a jump to either end. The count is 1 because the forward run was turned before
// its end and only the way back finished.
TEST_F(WidgetTweenTest, ReversingHalfWayTurnsBackFromWhereItIs) {
    move->playForward();
    h.stepSeconds(0.3);
    const float turnedAt = y();
    move->playReverse();
    h.step();
    EXPECT_LT(y(), turnedAt);
    EXPECT_GT(y(), -10);
    h.stepSeconds(0.3);
    EXPECT_FLOAT_EQ(y(), -10);
    EXPECT_EQ(finished, 1);
}

TEST_F(WidgetTweenTest, ResetPutsItBackAtTheStartOfItsDirection) {
    move->playForward();
    h.stepSeconds(1);
    move->reset();
    EXPECT_FLOAT_EQ(y(), -10);
    // The first play has already counted one end and reset() adds none, so the 2 below shows that
    // restart() plays the tween right through again.
    move->restart();
    h.stepSeconds(0.55);
    EXPECT_EQ(finished, 2);
}

TEST_F(WidgetTweenTest, DelayIsWaitedAtTheStartOfAPlay) {
    move->delay = 0.5f;
    move->playForward();
    // 0.45 s is still inside the 0.5 s delay, yet y is already -10, because the play places the
    // widget before the wait. At 0.75 s the tween has run for 0.25 of its 0.5 s, which is half the
    // way.
    h.stepSeconds(0.45);
    EXPECT_FLOAT_EQ(y(), -10);
    h.stepSeconds(0.3);
    EXPECT_NEAR(y(), -5, 1e-3) << "a quarter second past the delay";
}

TEST_F(WidgetTweenTest, FreezesAtTimeScaleZeroUnlessItIgnoresTimeScale) {
    move->playForward();
    Time::setTimeScale(0);
    // Frames still run here, but at scale zero they add no time to the tween. The flag set below
    // is picked up in the middle of the play, without a new call to playForward().
    h.stepSeconds(1);
    EXPECT_FLOAT_EQ(y(), -10);
    move->ignoreTimeScale = true;
    h.stepSeconds(1);
    EXPECT_FLOAT_EQ(y(), 0);
}

TEST_F(WidgetTweenTest, LoopingScalePulsesForEverWithoutFinishing) {
    auto* pulse = panel->addComponent<TweenScale>();
    pulse->from = {1, 1, 1};
    pulse->to = {1.2f, 1.2f, 1};
    pulse->duration = 0.5f;
    pulse->style = WidgetTween::Style::pingPong;
    int ends = 0;
    pulse->onFinished.push_back([&] { ++ends; });
    pulse->playForward();
    h.stepSeconds(0.5);
    EXPECT_NEAR(panel->transform().localScale().x, 1.2f, 1e-3);
    h.stepSeconds(0.5);
    EXPECT_NEAR(panel->transform().localScale().x, 1.0f, 1e-3);
    // A full pulse takes 1 s, half up and half down. After 1 s and then 10.25 s more the tween is
    // a quarter second into a rise, half-way from 1 to 1.2, hence 1.1.
    h.stepSeconds(10.25);
    EXPECT_NEAR(panel->transform().localScale().x, 1.1f, 1e-2);
    EXPECT_TRUE(pulse->isPlaying());
    EXPECT_EQ(ends, 0);
}

TEST_F(WidgetTweenTest, PlayOnStartRunsWhenTheComponentFirstStarts) {
    SceneObject* badge = h.engine().create("badge");
    auto* spin = badge->addComponent<TweenRotation>();
    spin->to = {0, 0, 90};
    spin->duration = 1;
    // Set after addComponent() but before the first step, which is early enough: the component
    // starts in a step, not when it is added.
    spin->playOnStart = true;
    h.stepSeconds(1.1);
    EXPECT_NEAR(badge->transform().localEulerAngles().z, 90, 1e-3);
}

TEST_F(WidgetTweenTest, AlphaTweenDrivesTheWidgetsAlpha) {
    // The tween is given no target. It finds the alpha through the IAlphaTarget on its own object.
    auto* probe = panel->addComponent<tween_tests::AlphaProbe>(1.f);
    auto* fade = panel->addComponent<TweenAlpha>();
    fade->from = 1;
    fade->to = 0;
    fade->duration = 1.2f;
    fade->playForward();
    h.stepSeconds(0.6);
    EXPECT_NEAR(probe->alpha, 0.5f, 1e-2);
    h.stepSeconds(0.7);
    EXPECT_FLOAT_EQ(probe->alpha, 0);
}

TEST_F(WidgetTweenTest, ACloneCopiesTheSettingsButNotTheCallbacks) {
    move->playForward();
    h.stepSeconds(1);
    // The callbacks capture this fixture, so a clone that kept them would count its own ends into
    // finished.
    SceneObject* copy = h.engine().instantiate(panel);
    auto* twin = copy->getComponent<TweenPosition>();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->to, move->to);
    EXPECT_FLOAT_EQ(twin->duration, 0.5f);
    EXPECT_TRUE(twin->onFinished.empty());
}

TEST_F(WidgetTweenTest, AFinishCallbackMayDestroyTheWidget) {
    // Put in front of the counting callback, so the widget is destroyed first. A count of 1 then
    // shows that the rest of the list still runs after that.
    move->onFinished.insert(move->onFinished.begin(), [this] { h.engine().destroy(panel); });
    move->playForward();
    h.stepSeconds(1);
    EXPECT_EQ(finished, 1);
}

} // namespace

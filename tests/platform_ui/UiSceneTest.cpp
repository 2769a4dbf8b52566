/*
 * Plays taps, presses and drags into the small menu of UiTestScene and checks what its button,
 * slider and list make of them. Input goes in at screen points, either fixed ones from the scene
 * or centres looked up by widget path, and results are read from the scene's component pointers.
 * The button tests follow a click by name to the receiver and its label. The list tests watch the
 * scroll offset, which grows as the pointer moves up, and step time on where momentum or a spring
 * has to play out.
 */
#include <gtest/gtest.h>

#include "harness/Harness.hpp"
#include "harness/UiInput.hpp"
#include "UiTestScene.hpp"

namespace {

using namespace engine;
using testing_support::Harness;
using testing_support::UiInput;
using ui_test::UiTestScene;

class UiSceneTest : public ::testing::Test {
protected:
    // The order of the members matters: the scene's constructor asks for the current engine, which
    // the harness has to have made by then.
    Harness h;
    UiInput input{h};
    UiTestScene scene;
    void SetUp() override { h.step(); }
};

TEST_F(UiSceneTest, ClickingTheButtonCallsItsBindingByName) {
    ASSERT_TRUE(input.clickWidget("UI Root/Panel/Button"));
    EXPECT_EQ(scene.status->text(), "Clicked 1");
    input.tap(UiTestScene::buttonPoint());
    EXPECT_EQ(scene.status->text(), "Clicked 2");
    // The mouse still rests on it.
    EXPECT_EQ(scene.button->state(), ButtonState::Hover);
    // The button covers x 140 to 340 and y 560 to 640, so this point is clear of it.
    input.moveTo({20, 780});
    EXPECT_EQ(scene.button->state(), ButtonState::Normal);
}

TEST_F(UiSceneTest, ButtonShowsThePressedSpriteOnlyWhileHeld) {
    auto* sprite = scene.button->gameObject()->getComponent<UISprite>();
    input.press(UiTestScene::buttonPoint());
    EXPECT_EQ(sprite->spriteName(), "button_orange");
    input.release(UiTestScene::buttonPoint());
    EXPECT_EQ(sprite->spriteName(), "button_green");
}

TEST_F(UiSceneTest, DisabledButtonIgnoresTapsAndProgrammaticClicks) {
    scene.button->setIsEnabled(false);
    EXPECT_EQ(scene.button->gameObject()->getComponent<UISprite>()->spriteName(), "button_red");
    input.tap(UiTestScene::buttonPoint());
    // A click made from code obeys the disabled state too, and reports by its result that nothing
    // was called.
    EXPECT_FALSE(scene.button->click());
    EXPECT_EQ(scene.receiver->clicks, 0);
    EXPECT_EQ(scene.status->text(), "Ready");
}

TEST_F(UiSceneTest, ReleaseAwayFromTheButtonIsNoClick) {
    input.press(UiTestScene::buttonPoint());
    input.moveTo({20, 780});
    input.release({20, 780});
    EXPECT_EQ(scene.receiver->clicks, 0);
}

TEST_F(UiSceneTest, MissingHandlerIsLoggedNotCrashed) {
    // This handler is added beside onPlay, so the count of 1 below shows that a name nobody
    // registered does not stop the other handler.
    scene.button->onClick().add(scene.receiver->gameObject(), "onMisspelt");
    input.tap(UiTestScene::buttonPoint());
    EXPECT_EQ(scene.receiver->clicks, 1);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "SendMessage onMisspelt has no receiver!"));
}

TEST_F(UiSceneTest, SliderFollowsPressAndDragAndMovesItsFillAndThumb) {
    input.press(UiTestScene::sliderPoint(0.25f));
    EXPECT_NEAR(scene.slider->value(), 0.25f, 1e-3);
    input.moveTo(UiTestScene::sliderPoint(0.8f));
    // The point lies at (460 - 90) / 300 = 1.23 along the track, which is held to 1.
    EXPECT_NEAR(scene.slider->value(), 0.8f, 1e-3);
    // Dragged past the end: it stops at the end.
    input.moveTo({460, 400});
    input.release({460, 400});
    EXPECT_FLOAT_EQ(scene.slider->value(), 1.f);
    EXPECT_FLOAT_EQ(scene.fill->fillAmount(), 1.f);
    const Vec3 thumb = h.engine().find("UI Root/Panel/Slider/Thumb")->transform().localPosition();
    // The track is 300 wide and centred on the slider, so its right end is at a local x of 150.
    EXPECT_NEAR(thumb.x, 150, 1e-3);
    // The changes are to 0.25, 0.8 and 1. Releasing at the same point adds none.
    EXPECT_EQ(scene.sliderChanges, 3);
}

TEST_F(UiSceneTest, SliderWithStepsSnapsToTheNearestStep) {
    scene.slider->setNumberOfSteps(5); // 0, .25, .5, .75, 1
    // With 5 steps there are 4 intervals: 0.6 x 4 = 2.4 rounds to 2, giving 0.5, and 0.7 x 4 = 2.8
    // rounds to 3, giving 0.75.
    input.tap(UiTestScene::sliderPoint(0.6f));
    EXPECT_FLOAT_EQ(scene.slider->value(), 0.5f);
    input.tap(UiTestScene::sliderPoint(0.7f));
    EXPECT_FLOAT_EQ(scene.slider->value(), 0.75f);
}

// Adds nothing to the fixture but gives the list tests a suite name of their own.
class ScrollTest : public UiSceneTest {};

TEST_F(ScrollTest, DragMovesTheContentWithThePointer) {
    input.press(UiTestScene::listPoint(-40));
    input.moveTo(UiTestScene::listPoint(-20));
    input.moveTo(UiTestScene::listPoint(20));
    EXPECT_TRUE(scene.scroll->isDragging());
    // The pointer went up from -40 to 20, and the content followed it one to one.
    EXPECT_NEAR(scene.scroll->scrollOffset().y, 60, 1e-3);
    EXPECT_NEAR(scene.scroll->scrollOffset().x, 0, 1e-6); // vertical only
    input.release(UiTestScene::listPoint(20));
}

TEST_F(ScrollTest, MomentumCarriesOnAfterReleaseAndThenStops) {
    input.drag(UiTestScene::listPoint(-60), UiTestScene::listPoint(40), 0.1);
    const float atRelease = scene.scroll->scrollOffset().y;
    EXPECT_GT(scene.scroll->velocity().y, 0);
    h.stepSeconds(0.2);
    const float later = scene.scroll->scrollOffset().y;
    EXPECT_GT(later, atRelease + 20);
    h.stepSeconds(3);
    EXPECT_FALSE(scene.scroll->isMoving());
    const float rest = scene.scroll->scrollOffset().y;
    EXPECT_GE(rest, later);
    EXPECT_LE(rest, UiTestScene::kScrollRange + 1e-3);
}

TEST_F(ScrollTest, PullingPastTheTopSpringsBackOnRelease) {
    // Dragging down at the start pulls the content's top away from the view's top.
    input.press(UiTestScene::listPoint(40));
    input.moveTo(UiTestScene::listPoint(0));
    // The pointer has now gone 80 down from where it was pressed, so the offset is half of that.
    input.moveTo(UiTestScene::listPoint(-40));
    // Past the bounds the drag counts half.
    EXPECT_NEAR(scene.scroll->scrollOffset().y, -40, 1e-3);
    input.release(UiTestScene::listPoint(-40));
    h.stepSeconds(1.5);
    EXPECT_NEAR(scene.scroll->scrollOffset().y, 0, 1e-3);
    EXPECT_FALSE(scene.scroll->isMoving());
}

TEST_F(ScrollTest, AFlingPastTheEndComesToRestAtTheEnd) {
    // 180 units in 0.05 seconds is a throw strong enough to reach the end, where the list must
    // settle exactly.
    input.drag(UiTestScene::listPoint(-90), UiTestScene::listPoint(90), 0.05);
    h.stepSeconds(3);
    EXPECT_NEAR(scene.scroll->scrollOffset().y, UiTestScene::kScrollRange, 1e-3);
}

TEST_F(ScrollTest, DraggingAnItemScrollsAndDoesNotClickIt) {
    int clicks = 0;
    h.engine().find("UI Root/Panel/List/Content/Item 1")->getComponent<Button>()->onClick().addListener([&] { ++clicks; });
    const Vec2 item1 = input.widgetCentre("UI Root/Panel/List/Content/Item 1");
    input.drag(item1, item1 + Vec2{0, 30}, 0.2);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(scene.scroll->scrollOffset().y, 20);
    // Lets the momentum die out first. The item has moved by then, so its centre is looked up
    // again for the tap.
    h.stepSeconds(2);
    input.tap(input.widgetCentre("UI Root/Panel/List/Content/Item 1"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, ScrollToJumpsOrSpringsAndResetGoesBack) {
    scene.scroll->scrollTo({0, 120});
    EXPECT_NEAR(scene.scroll->scrollOffset().y, 120, 1e-3);
    // The second argument asks for a spring, so one frame later the offset must lie strictly
    // between the start and the goal.
    scene.scroll->scrollTo({0, 300}, true);
    h.step();
    EXPECT_GT(scene.scroll->scrollOffset().y, 120);
    EXPECT_LT(scene.scroll->scrollOffset().y, 300);
    h.stepSeconds(1.5);
    EXPECT_NEAR(scene.scroll->scrollOffset().y, 300, 1e-3);
    scene.scroll->resetPosition();
    EXPECT_NEAR(scene.scroll->scrollOffset().y, 0, 1e-3);
}

TEST_F(ScrollTest, ItemsScrolledOutOfTheViewCannotBeTapped) {
    int clicks = 0;
    // Item 5's centre is at y = -300 in the content, below the view.
    h.engine().find("UI Root/Panel/List/Content/Item 5")->getComponent<Button>()->onClick().addListener([&] { ++clicks; });
    // The centre is at screen y 150 + 75 - 300 = -75, while the view ends at 50.
    input.tap(input.widgetCentre("UI Root/Panel/List/Content/Item 5"));
    EXPECT_EQ(clicks, 0);
}

} // namespace

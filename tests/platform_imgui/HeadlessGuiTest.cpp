// The immediate-mode GUI without a window: a test sees the buttons a pass
// drew, presses them as a click would, and finds them in the drawn frame.
#include <gtest/gtest.h>

#include "harness/Harness.hpp"
#include "harness/RenderHarness.hpp"
#include "platform/core/Engine.hpp"
#include "platform/imgui/HeadlessGui.hpp"
#include "platform/imgui/ImmediateGui.hpp"

using namespace engine;
using testing_support::Harness;

namespace {

struct TwoButtons : Component, IImmediateGui {
    int leftPresses = 0, rightPresses = 0, passes = 0;
    bool extra = false;
    void onImmediateGui() override {
        ++passes;
        if (extra) gui::button(Rect{10, 100, 100, 40}, "extra");
        if (gui::button(Rect{10, 10, 220, 53}, "left")) ++leftPresses;
        if (gui::button(Rect{240, 10, 220, 53}, "right")) ++rightPresses;
    }
};

TEST(HeadlessGui, ListsTheButtonsOfTheLastPassWithTheirRectangles) {
    Harness h;
    HeadlessGui gui;
    ASSERT_TRUE(gui.ok());
    auto* panel = h.engine().create("panel")->addComponent<TwoButtons>();
    h.step();
    ASSERT_EQ(gui.buttons().size(), 2u);
    EXPECT_EQ(gui.buttons()[0].label, "left");
    EXPECT_EQ(gui.buttons()[1].label, "right");
    const Rect r = gui.find("right")->rect;
    EXPECT_FLOAT_EQ(r.x, 240);
    EXPECT_FLOAT_EQ(r.y, 10);
    EXPECT_FLOAT_EQ(r.w, 220);
    EXPECT_FLOAT_EQ(r.h, 53);
    EXPECT_EQ(panel->passes, 1);

    // A hidden panel draws nothing, and its buttons are gone from the list.
    panel->gameObject()->setActive(false);
    h.step();
    EXPECT_TRUE(gui.buttons().empty());
    EXPECT_EQ(panel->passes, 1);
}

TEST(HeadlessGui, APressRunsOnlyThatButtonOnceAndOnlyWhenItWasDrawn) {
    Harness h;
    HeadlessGui gui;
    auto* panel = h.engine().create("panel")->addComponent<TwoButtons>();
    h.step();
    EXPECT_FALSE(gui.press("nowhere"));
    ASSERT_TRUE(gui.press("right"));
    h.step(HeadlessGui::kPressFrames);
    EXPECT_EQ(panel->rightPresses, 1);
    EXPECT_EQ(panel->leftPresses, 0);
    EXPECT_FALSE(gui.pressing());
    h.step(5);
    EXPECT_EQ(panel->rightPresses, 1);

    // A button that appears while the pointer is held does not lose the click.
    ASSERT_TRUE(gui.press("right"));
    h.step(2);
    panel->extra = true;
    h.step();
    EXPECT_EQ(panel->rightPresses, 2);
    panel->extra = false;

    // A click between the buttons hits nothing.
    gui.clickAt({235, 30});
    h.step(HeadlessGui::kPressFrames);
    EXPECT_EQ(panel->rightPresses + panel->leftPresses, 2);
}

TEST(HeadlessGui, TheSoftwareFrameShowsTheButtons) {
    Harness h;
    testing_support::RenderSession gfx(h);
    HeadlessGui gui;
    h.engine().create("panel")->addComponent<TwoButtons>();
    h.step();
    // GUI y runs down from the top; screen y runs up from the bottom.
    const uint32_t inButton = gfx.pixel(120, 800 - 20);
    const uint32_t outside = gfx.pixel(120, 400);
    EXPECT_NE(inButton, outside) << testing_support::RenderSession::hex(inButton);
}

} // namespace

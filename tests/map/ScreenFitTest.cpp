// Fitting the layout to other screens: the anchors, the cameras, the cover
// factor of backgrounds and the top bar under the safe area.
#include "tests/map/FrontTestSupport.hpp"

#include "map/AnchorMultiResolution.hpp"
#include "map/CameraAdapt.hpp"
#include "map/CameraAdjust.hpp"
#include "map/SetRenderQueue.hpp"
#include "map/UIPosition.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Screen.hpp"
#include "state/GameData.hpp"

using namespace front_tests;
using Anchor = game::AnchorMultiResolution::ScreenAnchor;

TEST(ScreenFit, FormulasOnOtherScreens) {
    // Expected corners follow from 800 pixels spanning twice the size of 5, or 80 pixels per unit:
    // 240/80 - 10/80 = 2.875 across and 5 - 20/80 = 4.75 up.
    const engine::Vec2 bl = game::AnchorMultiResolution::placement(Anchor::BottomLeft, 480, 800, 5, 10, 20);
    EXPECT_FLOAT_EQ(bl.x, -2.875f);
    EXPECT_FLOAT_EQ(bl.y, -4.75f);
    const engine::Vec2 tr = game::AnchorMultiResolution::placement(Anchor::TopRight, 480, 800, 5, 10, 20);
    EXPECT_FLOAT_EQ(tr.x, 2.875f);
    EXPECT_FLOAT_EQ(tr.y, 4.75f);
    // The three sizes fit 15 * height / width with the fraction dropped: 1080 by 1920 gives 26.67,
    // so 26.
    EXPECT_EQ(game::CameraAdapt::orthoSizeFor(480, 800), 25);
    EXPECT_EQ(game::CameraAdapt::orthoSizeFor(1080, 1920), 26);
    EXPECT_EQ(game::CameraAdapt::orthoSizeFor(1080, 2340), 32);
    EXPECT_FLOAT_EQ(game::CameraAdjust::coverFactor(480, 800, 480, 800), 1.f);
    // The taller screen's ratio over the reference's: (2340/1080) / (800/480) = 1.3.
    EXPECT_NEAR(game::CameraAdjust::coverFactor(480, 800, 1080, 2340), 1.3f, 1e-5);
    // At 480 units wide the screen is 1040 high; half is 520, less 90 * 480/1080 = 40 for the
    // inset.
    EXPECT_FLOAT_EQ(game::UIPosition::topOf(1080, 2340, 2250, 480, 0), 480.f);
    EXPECT_FLOAT_EQ(game::UIPosition::topOf(480, 800, 800, 480, -40), 360.f);
}

TEST_F(FrontTest, TopBarSitsUnderTheSafeAreaOnTheMap) {
    open("LevelScene");
    EXPECT_NEAR(e().find("UI Root/TopBar")->transform().localPosition().y, 360.f, 0.01f);
    // A notch takes the top 40 pixels: the bar moves down by as much.
    ASSERT_TRUE(engine::Screen::setSafeArea({0, 0, 480, 760}));
    // The map is left and loaded again, so the bar is measured on a scene built under the new safe
    // area.
    open("LoadScene");
    open("LevelScene");
    EXPECT_NEAR(e().find("UI Root/TopBar")->transform().localPosition().y, 320.f, 0.01f);
    // The safe area is static state that would otherwise reach later tests.
    engine::Screen::reset();
}

TEST_F(FrontTest, RenderQueueOrdersWorldDrawingAndBackgroundsKeepTheirScaleAtTheReference) {
    open("MenuScene");
    EXPECT_FLOAT_EQ(e().find("UI Root/Background")->transform().localScale().x, 1.f);
    engine::SceneObject* o = e().create("Sparkle");
    auto* sprite = o->addComponent<engine::SpriteRenderer>();
    // Queue 3100 lies 100 past 3000, the usual transparent queue, hence the order expected after
    // one frame.
    o->addComponent<game::SetRenderQueue>()->renderQueue = 3100;
    h().step();
    EXPECT_EQ(sprite->sortingOrder(), 100) << "above the usual see-through drawing";
}

// Screens of other shapes: the screen stays 480 wide and takes the output's
// height within 3:4 to 9:21; the map's and the level's bars sit at the
// screen's edges, the board keeps its place at the centre, and a change of
// shape lays them out again at once. The frames are kept in
// <temp>/window_shapes/ for a look.
#include "tests/map/FrontTestSupport.hpp"

#include <cmath>
#include <optional>

#include "harness/RenderHarness.hpp"
#include "level/WinningConditions.hpp"
#include "platform/render/ScreenShape.hpp"
#include "platform/render/SoftwareBackend.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Widget.hpp"
#include "tests/board/BoardTestSupport.hpp"
#include "tests/board/PlaySupport.hpp"

using namespace front_tests;
using testing_support::RenderSession;

namespace {

engine::GraphicsOptions surface(int w, int h) {
    engine::GraphicsOptions o;
    o.width = w;
    o.height = h;
    o.fitShape = true;
    return o;
}

// The bars' cream panels, unlike the map's green and pink art.
bool light(uint32_t c) { return (c >> 24) > 220 && ((c >> 16) & 255) > 200 && ((c >> 8) & 255) > 160; }

std::string shapeName(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

} // namespace

TEST(WindowShape, TheScreenHoldsTheReferenceAndTakesTheOutputsShapeWithinThePortraitRange) {
    struct Case {
        int w, h, screenW, screenH;
    };
    const Case cases[] = {
        {480, 800, 480, 800},   {960, 1600, 480, 800},  {540, 1170, 480, 1040}, {1080, 1920, 480, 853},
        {600, 800, 600, 800},   {660, 1000, 528, 800},  {900, 2100, 480, 1120}, {400, 1200, 480, 1120},
        {1000, 600, 600, 800},  {0, 0, 480, 800},
    };
    for (const Case& c : cases) {
        const engine::ScreenShape::Size s = engine::ScreenShape::sizeFor(c.w, c.h);
        EXPECT_EQ(s.width, c.screenW) << c.w << " x " << c.h;
        EXPECT_EQ(s.height, c.screenH) << c.w << " x " << c.h;
    }

    // Beyond the range the nearest end letterboxes; within it the screen fills the output.
    testing_support::Harness h;
    struct Fit {
        int w, h;
        engine::PixelRect viewport;
    };
    const Fit fits[] = {
        {540, 1170, {0, 0, 540, 1170}},
        {600, 800, {0, 0, 600, 800}},
        {1000, 600, {275, 0, 450, 600}},
        {400, 1200, {0, 133, 400, 933}},
    };
    for (const Fit& f : fits) {
        RenderSession gfx(h, engine::BackendKind::Software, surface(f.w, f.h));
        EXPECT_EQ(gfx.graphics().backend().viewport(), f.viewport) << f.w << " x " << f.h;
        // A point of the window and of the screen are one mapping both ways.
        const engine::Vec2 s = gfx.graphics().windowToScreen({float(f.viewport.x), float(f.viewport.y)});
        EXPECT_NEAR(s.x, 0, 1e-3);
        EXPECT_NEAR(s.y, engine::Screen::height(), 1e-3);
        const engine::Vec2 back = gfx.graphics().screenToWindow({240, 100});
        const engine::Vec2 again = gfx.graphics().windowToScreen(back);
        EXPECT_NEAR(again.x, 240, 1e-3);
        EXPECT_NEAR(again.y, 100, 1e-3);
        // The camera draws as many pixels per world unit as on the reference.
        engine::Camera cam;
        EXPECT_NEAR(cam.viewHalfHeight() * 2 * engine::kDefaultPixelsPerUnit, engine::Screen::height(), 1e-3);
        EXPECT_NEAR(cam.viewHalfHeight() * cam.aspect() * 2 * engine::kDefaultPixelsPerUnit, engine::Screen::width(), 1e-3);
    }
    // Without asking to fit, a surface keeps the reference screen.
    RenderSession plain(h, engine::BackendKind::Software, [] {
        engine::GraphicsOptions o;
        o.width = 540;
        o.height = 1170;
        return o;
    }());
    EXPECT_EQ(engine::Screen::height(), 800);
}

TEST_F(FrontTest, TheMapsBarsSitAtTheEdgesOfEveryShape) {
    const int shapes[][2] = {{540, 1170}, {1080, 1920}, {600, 800}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shapeName(shape[0], shape[1]));
        RenderSession gfx(h(), engine::BackendKind::Software, surface(shape[0], shape[1]));
        const float W = float(engine::Screen::width()), H = float(engine::Screen::height());
        open("MenuScene");
        h().stepSeconds(0.5);
        gfx.graphics().saveScreenshot(testing_support::screenPath("window_shapes", "menu_" + shapeName(shape[0], shape[1]) + ".png"));
        // The menu's background covers the screen from edge to edge.
        for (float x : {2.f, W - 2})
            for (float y : {2.f, H / 2, H - 2}) EXPECT_NE(gfx.pixel(x, y), 0u) << "no background at " << x << ", " << y;
        open("LevelScene");
        h().stepSeconds(0.5);
        gfx.graphics().saveScreenshot(testing_support::screenPath("window_shapes", "map_" + shapeName(shape[0], shape[1]) + ".png"));
        EXPECT_TRUE(light(gfx.pixel(W / 2, H - 12))) << "no top bar at the top: " << RenderSession::hex(gfx.pixel(W / 2, H - 12));
        EXPECT_TRUE(light(gfx.pixel(W / 2, 10))) << "no bottom bar at the bottom: " << RenderSession::hex(gfx.pixel(W / 2, 10));
        EXPECT_NEAR(input().widgetCentre("UI Root/TopBar/Plate").y, H - 40, 0.5f);
        EXPECT_NEAR(input().widgetCentre("UI Root/BottomBar/Plate").y, 40, 0.5f);
        // The map shows through the whole screen between the bars.
        std::set<uint32_t> colours;
        for (float x = 0; x < W; x += 24)
            for (float y = 90; y < H - 90; y += 24) colours.insert(gfx.pixel(x, y));
        EXPECT_GT(colours.size(), 20u) << "the map is nearly blank";
        for (float x : {4.f, W - 4})
            for (float y : {90.f, H - 90}) EXPECT_FALSE(RenderSession::isNear(gfx.pixel(x, y), 0x281838ff, 4)) << "map missing at " << x << ", " << y;
        // A tap lands where the level's button is drawn.
        ASSERT_TRUE(input().clickWidget("UI Root/Map/Levels/1"));
        h().stepSeconds(1.0);
        EXPECT_TRUE(shown("UI Root/PanelPlay"));
        ASSERT_TRUE(input().clickWidget("UI Root/PanelPlay/bg2/Close"));
        h().stepSeconds(1.0);
    }
}

TEST_F(FrontTest, TheLevelsBarsFollowTheShapeAndTheBoardKeepsTheCentre) {
    std::optional<RenderSession> gfx;
    gfx.emplace(h(), engine::BackendKind::Software, surface(480, 800));
    testing_support::skipTutorials();
    game::GameManager* gm = board_tests::openShippedLevel(h(), 1);
    ASSERT_NE(gm, nullptr);
    h().stepSeconds(0.5);
    const engine::Vec2 cell0 = board_tests::cellOnScreen(gm, 0, 0);
    const engine::Vec2 cell1 = board_tests::cellOnScreen(gm, gm->boardWidth - 1, gm->boardHeight - 1);
    const float top = input().widgetCentre("UI Root/HUD/TopBar/Frame").y;
    const float bottom = input().widgetCentre("UI Root/HUD/BottomBar/Frame").y;
    EXPECT_NEAR(top, 700, 0.5f);
    EXPECT_NEAR(bottom, 54, 0.5f);

    const int shapes[][2] = {{540, 1170}, {1080, 1920}, {600, 800}, {480, 800}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shapeName(shape[0], shape[1]));
        // The surface changes shape under the running level, as a resized window does.
        gfx.reset();
        gfx.emplace(h(), engine::BackendKind::Software, surface(shape[0], shape[1]));
        h().step(2);
        const float W = float(engine::Screen::width()), H = float(engine::Screen::height());
        const float shift = (W - 480) / 2, lift = (H - 800) / 2;
        gfx->graphics().saveScreenshot(testing_support::screenPath("window_shapes", "level_" + shapeName(shape[0], shape[1]) + ".png"));
        EXPECT_NEAR(input().widgetCentre("UI Root/HUD/TopBar/Frame").y, top + (H - 800), 0.5f);
        EXPECT_NEAR(input().widgetCentre("UI Root/HUD/BottomBar/Frame").y, bottom, 0.5f);
        // The board: the same size, as far from the screen's centre.
        const engine::Vec2 a = board_tests::cellOnScreen(gm, 0, 0);
        const engine::Vec2 b = board_tests::cellOnScreen(gm, gm->boardWidth - 1, gm->boardHeight - 1);
        EXPECT_NEAR(a.x, cell0.x + shift, 0.5f);
        EXPECT_NEAR(a.y, cell0.y + lift, 0.5f);
        EXPECT_NEAR(b.x, cell1.x + shift, 0.5f);
        EXPECT_NEAR(b.y, cell1.y + lift, 0.5f);
        // Drawn where they stand: the board's cells, the top bar's frame.
        const engine::Vec2 mid = (a + b) * 0.5f;
        EXPECT_FALSE(RenderSession::isNear(gfx->pixel(mid.x, mid.y), 0x281838ff, 4)) << "no board at its centre";
        EXPECT_FALSE(RenderSession::isNear(gfx->pixel(W / 2, H - 30), 0x281838ff, 4)) << "no top bar at the top";
        EXPECT_FALSE(RenderSession::isNear(gfx->pixel(W / 2, 30), 0x281838ff, 4)) << "no bottom bar at the bottom";
        // A player's tap on the board's cell reaches that cell.
        const engine::Vec3 hit = engine::Camera::main()->screenToWorldPoint({a.x, a.y, 0});
        EXPECT_NEAR(hit.x, gm->board(0, 0)->position.x, 1e-3);
        EXPECT_NEAR(hit.y, gm->board(0, 0)->position.y, 1e-3);
    }
}

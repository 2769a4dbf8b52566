// What the front looks like, drawn headless: the loading bar half way, the
// menu, the map at its start and after a drag, and the play panel. The frames
// are kept in <temp>/front_screens/ for a look.
#include "tests/map/FrontTestSupport.hpp"

#include <filesystem>

#include "harness/RenderHarness.hpp"
#include "map/LoadSceneScript.hpp"
#include "map/MapMoveEvent.hpp"

using namespace front_tests;
using testing_support::RenderSession;

namespace {

// Reddish-yellow of the bar's fill, the dark of its empty track, and so on.
bool warm(uint32_t c) { return (c >> 24) > 200 && ((c >> 16) & 255) > 120 && ((c >> 8) & 255) < 120; }
bool dark(uint32_t c) { return (c >> 24) < 90 && ((c >> 16) & 255) < 90; }
bool green(uint32_t c) { return ((c >> 16) & 255) > 150 && (c >> 24) < 150; }
bool pink(uint32_t c) { return (c >> 24) > 200 && ((c >> 16) & 255) < 200 && ((c >> 8) & 255) > ((c >> 16) & 255); }
bool grey(uint32_t c) {
    const int r = int(c >> 24), g = int((c >> 16) & 255), b = int((c >> 8) & 255);
    return std::abs(r - g) < 30 && std::abs(g - b) < 40 && r > 100 && r < 220;
}

} // namespace

TEST_F(FrontTest, ScreensDrawnHeadless) {
    RenderSession gfx(h());
    open("LoadScene");
    auto* loader = e().findObjectOfType<game::LoadSceneScript>();
    while (loader->shownValue() < 0.5f) h().step();
    gfx.graphics().saveScreenshot(testing_support::screenPath("front_screens", "front_loading.png"));
    // The bar (320 wide at the screen's centre, 150 up) is full to its middle.
    EXPECT_TRUE(warm(gfx.pixel(130, 150))) << RenderSession::hex(gfx.pixel(130, 150));
    EXPECT_TRUE(dark(gfx.pixel(350, 150))) << RenderSession::hex(gfx.pixel(350, 150));

    ASSERT_TRUE(stepUntilScene("MenuScene", 200));
    h().step();
    gfx.graphics().saveScreenshot(testing_support::screenPath("front_screens", "front_menu.png"));
    EXPECT_TRUE(green(gfx.pixel(240, 200))) << "the Play button " << RenderSession::hex(gfx.pixel(240, 200));

    open("LevelScene");
    h().step();
    gfx.graphics().saveScreenshot(testing_support::screenPath("front_screens", "front_map.png"));
    const engine::Vec2 one = input().widgetCentre("UI Root/Map/Levels/1/Background");
    EXPECT_TRUE(pink(gfx.pixel(one.x, one.y - 20))) << "level 1 open " << RenderSession::hex(gfx.pixel(one.x, one.y - 20));
    const engine::Vec2 eight = input().widgetCentre("UI Root/Map/Levels/8/Background");
    EXPECT_GT(eight.y, 800) << "level 8 starts above the screen";

    input().drag({240, 600}, {240, 200}, 0.2);
    h().stepSeconds(1.5);
    gfx.graphics().saveScreenshot(testing_support::screenPath("front_screens", "front_map_scrolled.png"));
    const engine::Vec2 moved = input().widgetCentre("UI Root/Map/Levels/8/Background");
    ASSERT_GT(moved.y, 100);
    ASSERT_LT(moved.y, 700);
    EXPECT_TRUE(grey(gfx.pixel(moved.x, moved.y - 18))) << "locked level 8 in view " << RenderSession::hex(gfx.pixel(moved.x, moved.y - 18));

    open("LevelScene");
    ASSERT_TRUE(input().clickWidget("UI Root/Map/Levels/1"));
    h().stepSeconds(1.0);
    gfx.graphics().saveScreenshot(testing_support::screenPath("front_screens", "front_play_panel.png"));
    const engine::Vec2 play = input().widgetCentre("UI Root/PanelPlay/bg2/Play");
    EXPECT_TRUE(green(gfx.pixel(play.x, play.y - 15))) << RenderSession::hex(gfx.pixel(play.x, play.y - 15));
    const engine::Vec2 candy = input().widgetCentre("UI Root/PanelPlay/bg2/Targets/Slot 0/bg");
    const uint32_t c = gfx.pixel(candy.x, candy.y - 4);
    EXPECT_GT((c >> 8) & 255, (c >> 24) + 40) << "the first target is the blue candy " << RenderSession::hex(c);
}

// Headless pictures of the boosters: the row booster's preview while it is
// dragged over the board, and the shop over a level. Kept as PNG files.
#include "tests/boosters/BoosterTestSupport.hpp"

#include "boosters/PropertyControl.hpp"
#include "content/scenes/BoosterShop.hpp"
#include "harness/RenderHarness.hpp"

using namespace booster_tests;

// Draws real frames through a RenderSession and saves them at chosen moments of the game clock.
// The row test holds the icon over a cell for the preview, then releases it and catches the sweep;
// the shop test saves each of the three pages. Checks are few, since the pictures are meant to be
// looked at.
TEST_F(BoosterTest, RowPreviewScreenshot) {
    testing_support::UiInput input(h());
    testing_support::RenderSession gfx(h());
    ASSERT_NE(openAndStart(1), nullptr);
    give(4, 2);
    give(3, 1);
    input.press(input.widgetCentre(buttonPath(4)));
    hover(input, 4, 4);
    h().stepSeconds(0.35); // the wave runs along the row
    auto* control = engine::Engine::get().find("Property")->getComponent<game::PropertyControl>();
    int lit = 0;
    // Empty slots in the array are skipped, and a marker counts only while it is active.
    for (auto& m : control->property_array) lit += m && m->activeSelf() ? 1 : 0;
    EXPECT_GE(lit, 3) << "the row's markers light one after another";
    const std::string path = testing_support::screenPath("booster_screens", "row_preview.png");
    ASSERT_TRUE(gfx.graphics().saveScreenshot(path));
    // PNG packs a plain picture into very little space, so the size is a rough sign that something
    // was drawn.
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
    input.release(cellOnScreen(4, 4));
    h().stepSeconds(0.9); // the figure half-way along the row
    ASSERT_TRUE(gfx.graphics().saveScreenshot(testing_support::screenPath("booster_screens", "row_sweep.png")));
}

TEST_F(BoosterTest, ShopScreenshots) {
    testing_support::RenderSession gfx(h());
    ASSERT_NE(openAndStart(1), nullptr);
    hub().addCoins(12345 - game::Commondata::coin_count);
    content::openBoosterShop(1);
    h().stepSeconds(0.5);
    ASSERT_TRUE(gfx.graphics().saveScreenshot(testing_support::screenPath("booster_screens", "shop_packages.png")));
    // Opening the shop while it is already open switches its page: 1 shows the packages, 2 the
    // single boosters, 3 the coin packs.
    content::openBoosterShop(2);
    h().stepSeconds(0.5);
    ASSERT_TRUE(gfx.graphics().saveScreenshot(testing_support::screenPath("booster_screens", "shop_boosters.png")));
    content::openBoosterShop(3);
    h().stepSeconds(0.5);
    const std::string path = testing_support::screenPath("booster_screens", "shop_more_coins.png");
    ASSERT_TRUE(gfx.graphics().saveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

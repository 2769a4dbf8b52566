// Headless pictures of the obstacle levels and of the bear's attack, drawn by
// the software back end and kept as PNG files in the temp folder.
#include "tests/level/LevelTestSupport.hpp"

#include "board/PanelDefinition.hpp"
#include "harness/RenderHarness.hpp"
#include "platform/render/Graphics.hpp"

using namespace level_tests;

TEST_F(LevelTest, ObstacleLevelScreenshots) {
    testing_support::RenderSession gfx(h());
    for (int n : {8, 12, 18, 39, 44, 50, 80, 81, 82, 83}) {
        content::registerLevelScenes(h().engine(), n, n);
        ASSERT_NE(openAndStart(n), nullptr) << n;
        h().stepSeconds(1);
        const std::string path = testing_support::screenPath("level_screens", "obstacles_level_" + std::to_string(n) + ".png");
        // Asserted rather than expected because file_size on the next line throws when the file
        // does not exist.
        ASSERT_TRUE(gfx.graphics().saveScreenshot(path));
        // A size floor stands in for looking at the picture: a frame of one flat colour packs into
        // a very small PNG.
        EXPECT_GT(std::filesystem::file_size(path), 10000u);
    }
}

TEST_F(LevelTest, BearAttackScreenshots) {
    testing_support::RenderSession gfx(h());
    content::registerLevelScenes(h().engine(), 82, 82);
    ASSERT_NE(openAndStart(82), nullptr);
    h().stepSeconds(1);
    // Counts afresh from the live board at each call, so the same lambda serves before and after
    // the landing.
    auto rocks = [&] {
        int n = 0;
        for (int x = 0; x < gm()->boardWidth; ++x)
            for (int y = 0; y < gm()->boardHeight; ++y) n += gm()->board(x, y)->pnd()->kindClass() == "RockPanel";
        return n;
    };
    // The moves are reported straight to the game manager with no swap made, so no drag or match
    // is needed to bring the attack on.
    for (int move = 1; move <= 4; ++move) gm()->playerMadeAMove();
    // This wait must end inside the flight: once the rock lands, the count of 0 below fails.
    h().stepSeconds(0.3);
    ASSERT_TRUE(gfx.graphics().saveScreenshot(testing_support::screenPath("level_screens", "bear_attack_flight.png")));
    EXPECT_EQ(rocks(), 0) << "still on its way";
    h().stepSeconds(2);
    ASSERT_TRUE(gfx.graphics().saveScreenshot(testing_support::screenPath("level_screens", "bear_attack_landed.png")));
    EXPECT_EQ(rocks(), 1);
}

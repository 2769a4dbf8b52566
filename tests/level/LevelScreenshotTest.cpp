// Headless pictures of a level: the HUD in the middle of play and the win
// dialog, drawn by the software back end and kept as PNG files.
#include "tests/level/LevelTestSupport.hpp"

#include "harness/RenderHarness.hpp"
#include "platform/render/Graphics.hpp"

using namespace level_tests;

namespace {

std::string screenPath(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "level_screens";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

} // namespace

TEST_F(LevelTest, HudMidLevelScreenshot) {
    testing_support::RenderSession gfx(h());
    hub().addConin_Count(2500 - game::Commondata::coin_count);
    ASSERT_NE(openAndStart(2), nullptr);
    h().stepSeconds(1);
    const std::string path = screenPath("hud_mid_level.png");
    ASSERT_TRUE(gfx.graphics().saveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
    // The top bar's pink frame and the board's tiles are both on screen.
    EXPECT_FALSE(gfx.isNear(gfx.pixel(240, 770), 0x281838FF)) << gfx.hex(gfx.pixel(240, 770));
}

TEST_F(LevelTest, WinDialogScreenshot) {
    testing_support::UiInput input(h());
    testing_support::RenderSession gfx(h());
    const std::vector<std::string> board = {"12121", "21212", "12121", "00102", "21212"};
    addFixtureLevel(paintedLevel(6, board,
                                 {{"isMaxMovesGame", true}, {"allowedMoves", 8}, {"isGetTypesGame", true}, {"typeEndsGame", true},
                                  {"numToGet", {3, 0, 0}}, {"scoreToReach", 1}}));
    ASSERT_NE(openAndStart(6), nullptr);
    swap(input, 2, 1, 1, 0);
    h().stepSeconds(0.5);
    ASSERT_EQ(gm()->moves, 1);
    ASSERT_TRUE(stepUntil([&] { return shown(gum()->GameWinPanel); }, 60));
    h().stepSeconds(3.5); // the stars, the coins and the buttons
    const std::string path = screenPath("win_dialog.png");
    ASSERT_TRUE(gfx.graphics().saveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
    EXPECT_EQ(gum()->GameWinPanel->findChild("Result/Coins/Amount")->getComponent<engine::Label>()->text(), "200");
}

// A headless screenshot of each shipped level shows its board as laid out.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "board/GamePiece.hpp"
#include "board/SubBoardPanel.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/board/BoardTestSupport.hpp"

using namespace board_tests;

// Levels take turns, each with its own harness and a software renderer set up before the level
// opens. The board is read cell by cell for what ought to be visible, then that total is held
// against the sprites of the frame's draw list, and the same frame is saved as a PNG.
TEST(LevelScreenshot, EveryShippedLevelDrawsItsTilesPiecesAndObstacles) {
    const auto dir = std::filesystem::temp_directory_path() / "board_screens";
    std::filesystem::create_directories(dir);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        testing_support::Harness h;
        engine::Graphics::init(h.engine(), engine::BackendKind::Software);
        game::GameManager* gm = board_tests::openShippedLevel(h, n, 2);
        ASSERT_NE(gm, nullptr);

        int tiles = 0, pieces = 0, layers = 0, walls = 0;
        for (int x = 0; x < gm->boardWidth; ++x)
            for (int y = 0; y < gm->boardHeight; ++y) {
                game::Board* b = gm->board(x, y);
                tiles += b->panel->defaultPanel ? 1 : 0;
                pieces += b->isFilled() ? 1 : 0;
                // A layer counts once for each side it has, so one with both a back and a front
                // panel adds two expected sprites.
                for (const auto& l : b->panel->pi) layers += (l.backPanel ? 1 : 0) + (l.frontPanel ? 1 : 0);
            }
        // Both indices run one past the last cell, unlike the loop above: on a board 3 wide x goes
        // 0 to 3, so walls along the far edges count too.
        for (int x = 0; x <= gm->boardWidth; ++x)
            for (int y = 0; y <= gm->boardHeight; ++y) {
                walls += gm->subPanelV(x, y)->subPanel ? 1 : 0;
                for (int k = 0; k < gm->subPanelH.layers(); ++k) walls += gm->subPanelH(x, y, k)->subPanel ? 1 : 0;
            }
        int drawnSprites = 0;
        // The board's own sets; the HUD around it draws sprites of its own.
        const std::set<std::string> boardSets = {"board", "pieces", "panels", "walls"};
        // Placeholders are not counted, so a board sprite that failed to resolve lowers the total
        // rather than passing as drawn.
        for (const auto& item : engine::Graphics::get().lastDrawList().items())
            if (item.sprite && !item.sprite->isPlaceholder() && boardSets.count(item.sprite->set())) ++drawnSprites;
        // The HUD's goal icons share the piece sprites, so at least these.
        EXPECT_GE(drawnSprites, tiles + pieces + layers + walls) << "every board object is drawn, none is a placeholder";
        EXPECT_GT(tiles, 0);
        if (n == 2 || n >= 5) { // ice, then the first obstacles' own levels (jelly, rocks)
            EXPECT_GT(layers + walls, 0) << "this level shows obstacles";
        }

        const std::string path = (dir / ("level_" + std::to_string(n) + ".png")).string();
        ASSERT_TRUE(engine::Graphics::get().saveScreenshot(path));
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
        auto pixels = engine::Graphics::get().readPixels();
        ASSERT_TRUE(pixels);
        // Graphics is reached globally, so it is shut down before this level's harness goes and
        // the next level calls init with a new engine.
        engine::Graphics::shutdown();
    }
}

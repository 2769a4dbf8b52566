// A headless screenshot of each obstacle-piece level draws its obstacle
// pieces, portals and goal cells with their own art.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "board/GamePiece.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "level/WinningConditions.hpp"
#include "platform/render/Graphics.hpp"
#include "tests/board/BoardTestSupport.hpp"

namespace {

// The art every obstacle kind is drawn with (sprite names start so).
const std::map<std::string, std::string> kArt = {
    {"LollipopPiece", "lollipop"},        {"LollipopPiece_2", "lollipop_wrapped"}, {"MoveUpMonster", "climbing_monster_"},
    {"ConiPiece", "coin_piece"},          {"CountDownBoom", "countdown_bomb_"},    {"PopPieceOff", "pop_off_"},
    {"PopPieceOn", "pop_on_"},            {"TreasurePiece", "treasure_"},          {"PortalA", "portal_in"},
    {"PortalB", "portal_out"}};

// Compares two views of each level: the kinds standing on the grid, and the sprite names in the
// last draw list.
TEST(ObstacleLevelScreenshot, EachLevelDrawsItsObstaclesWithTheirArt) {
    const auto dir = std::filesystem::temp_directory_path() / "obstacle_screens";
    std::filesystem::create_directories(dir);
    for (int n : {15, 23, 27, 53, 56, 62, 70, 72, 73, 74, 75, 76, 77}) {
        SCOPED_TRACE("level " + std::to_string(n));
        testing_support::Harness h;
        // The software backend is set up before the level opens, so that the frames run while
        // opening already produce a draw list.
        engine::Graphics::init(h.engine(), engine::BackendKind::Software);
        game::GameManager* gm = board_tests::openShippedLevel(h, n, 2);
        ASSERT_NE(gm, nullptr);
        std::map<std::string, int> drawn; // sprite name -> times drawn
        // Placeholder sprites are left out, so a piece whose art failed to load counts as not
        // drawn.
        for (const auto& item : engine::Graphics::get().lastDrawList().items())
            if (item.sprite && !item.sprite->isPlaceholder()) ++drawn[item.sprite->name()];
        // Adds up the draws of all sprites whose name starts with the prefix. Numbered or coloured
        // variants such as those after "treasure_" therefore count together.
        auto drawnLike = [&](const std::string& prefix) {
            int k = 0;
            for (const auto& [name, times] : drawn) k += name.rfind(prefix, 0) == 0 ? times : 0;
            return k;
        };
        int obstacles = 0;
        for (int x = 0; x < gm->boardWidth; ++x)
            for (int y = 0; y < gm->boardHeight; ++y) {
                game::Board* b = gm->board(x, y);
                // An empty cell has no piece to ask, so it gives an empty string, which is not in
                // the table. The panel kind is read either way, since portals belong to the cell
                // and not to a piece.
                for (const std::string& kind : {b->isFilled() ? b->pd()->kindClass() : std::string(), b->pnd()->kindClass()}) {
                    const auto art = kArt.find(kind);
                    if (art == kArt.end()) continue;
                    ++obstacles;
                    EXPECT_GT(drawnLike(art->second), 0) << kind << " at " << x << "," << y << " is not drawn with its art";
                }
            }
        // Without this a level with no obstacle at all would pass, as the loop would have checked
        // nothing.
        EXPECT_GT(obstacles, 0);
        const auto* wc = game::WinningConditions::running.get();
        // An exact count: two treasure goals and one monster goal need three draws. A sprite that
        // was never drawn reads as 0 here, because the map creates the missing entry.
        EXPECT_EQ(drawn["goal_cell"], int(wc->treasureGoal.size() + wc->upMonsterGoal.size()));
        const std::string path = (dir / ("level_" + std::to_string(n) + ".png")).string();
        ASSERT_TRUE(engine::Graphics::get().saveScreenshot(path));
        // Graphics is set up again for the next level, so it is shut down while this level's
        // harness is still alive.
        engine::Graphics::shutdown();
    }
}

} // namespace

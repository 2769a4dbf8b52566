// A running board that can neither offer a move, nor reshuffle, nor refill
// (nothing can come in by its walled edge, and its pieces are gone but two)
// ends the level as lost instead of waiting for ever.
#include "tests/level/LevelTestSupport.hpp"

#include "board/Board.hpp"
#include "game_harness/KindNumbers.hpp"

using namespace level_tests;

namespace {

TEST_F(LevelTest, ABoardThatCanNeitherMoveReshuffleNorRefillEndsTheLevelAsLost) {
    // The edge the new pieces come in by walled but for one cell, which
    // holds a block: the loader takes it, and no new piece can ever come in.
    json level = paintedLevel(9, {"1212", "2121", "1212"},
                              {{"isMaxMovesGame", true}, {"allowedMoves", 10}, {"isScoreGame", true},
                               {"scoreToReach", 1000000}});
    const int w = 4, h = 3;
    for (int x = 1; x < w; ++x) {
        level["layout"]["subPanelTBArray"][size_t(h * (w + 1) + x)] = testing_support::wallKind("WallSubPanel");
        level["layout"]["spTBStrength"][size_t(h * (w + 1) + x)] = 9; // the clearing below does not break them
    }
    level["layout"]["panelArray"][0] = testing_support::panelKind("BlockPanel");
    addFixtureLevel(level);
    ASSERT_NE(openAndStart(9), nullptr);
    // ... and the board drained to two pieces, which nothing refills.
    for (int y = 0; y < gm()->boardHeight; ++y)
        for (int x = 0; x < gm()->boardWidth; ++x)
            if ((y > 0 || x > 1) && gm()->board(x, y)->isFilled()) gm()->board(x, y)->forceDestroyBox();
    EXPECT_TRUE(stepUntil([&] { return gm()->gameState == game::GameState::GameOver; }, 30))
        << "the level waits for ever on a board that cannot change";
    EXPECT_FALSE(wc()->isPlayerWon());
    EXPECT_TRUE(log().contains("none can come: the level ends"));
    EXPECT_LT(gm()->moves, wc()->allowedMoves) << "lost with moves left: no continue is offered";
    EXPECT_TRUE(shown(gum()->GameLosePanel)) << "the result is shown";
}

} // namespace

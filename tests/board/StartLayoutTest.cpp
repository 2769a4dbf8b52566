// The start position: pre-start runs removed, guided levels laid out for their first swap.
#include <gtest/gtest.h>

#include "board/GamePiece.hpp"
#include "board/SubBoardPanel.hpp"
#include "game_harness/KindNumbers.hpp"
#include "tests/board/PlaySupport.hpp"
#include "tutorial/GuideTypeData.hpp"

using namespace board_tests;
using game::Board;
using game::BoardDirection;


// Opens levels and reads the board and the log as they stand after building, without playing a
// move. Shipped levels are opened by number; the other tests edit the JSON of a blank level first,
// since buildFixture makes the board from it. A logged error is the sign that a run could not be
// removed, so the tests check for it or its absence beside the runs and colours on the board. The
// guided levels are checked against the tutorial's own tables of swap pairs and raised cells.
TEST(StartLayout, ShippedLevelsStartWithoutARunOfThree) {
    for (int n = 1; n <= 5; ++n) {
        for (unsigned seed : {1u, 7u, 99u}) {
            SCOPED_TRACE("level " + std::to_string(n) + " seed " + std::to_string(seed));
            testing_support::Harness h(seed);
            game::GameManager* gm = openShippedLevel(h, n);
            ASSERT_NE(gm, nullptr);
            // Without this flag a board free of runs would be luck of the seed and prove nothing
            // about the removal.
            ASSERT_TRUE(gm->eliminatePreStartMatch);
            EXPECT_FALSE(h.log().contains("failed to eliminate pre-start match..."));
            for (int x = 0; x < gm->boardWidth; ++x)
                for (int y = 0; y < gm->boardHeight; ++y) EXPECT_LT(longestRun(gm, gm->board(x, y)), 3) << x << "," << y;
        }
    }
}

TEST(StartLayout, FixedColumnRunCannotBeRemovedAndIsReported) {
    testing_support::Harness h;
    auto level = blankLevel(4, 4);
    level["gameManager"]["eliminatePreStartMatch"] = true;
    // Fixes (1, 0), (1, 1) and (1, 2) to colour 2, a column of three that no redraw of the other
    // cells can break.
    for (int y = 0; y < 3; ++y) level["layout"]["colorArray"][cellIndex(level, 1, y)] = 2;
    game::GameManager* gm = buildFixture(h, level, "fixed_run");
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(h.log().count("failed to eliminate pre-start match..."), 1);
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "failed to eliminate pre-start match..."));
    for (int y = 0; y < 3; ++y) EXPECT_EQ(gm->board(1, y)->piece()->slotNum, 2) << "manual cells keep their colour";
}

TEST(StartLayout, RunBehindAWallIsNoRun) {
    testing_support::Harness h;
    auto level = blankLevel(4, 4);
    level["gameManager"]["eliminatePreStartMatch"] = true;
    // The same three cells as in the fixed run above, so the wall is what makes the difference: it
    // cuts the column into two and one.
    for (int y = 0; y < 3; ++y) level["layout"]["colorArray"][cellIndex(level, 1, y)] = 2;
    level["layout"]["subPanelTBArray"][wallIndex(level, 1, 2)] = testing_support::wallKind("WallSubPanel"); // between (1, 1) and (1, 2)
    level["layout"]["spTBStrength"][wallIndex(level, 1, 2)] = 1;
    game::GameManager* gm = buildFixture(h, level, "wall_run");
    ASSERT_NE(gm, nullptr);
    EXPECT_FALSE(h.log().contains("failed to eliminate pre-start match..."));
}

TEST(StartLayout, WeightsPlaceColoursBeyondTheActiveOnes) {
    testing_support::Harness h;
    auto level = blankLevel(3, 3);
    // The place in the list is the colour number. With a single weight above zero the draw is
    // certain whatever the seed: here colour 6, below colour 2.
    level["layout"]["colorWeight"][cellIndex(level, 0, 0)] = {{"useWeights", true}, {"weights", {0, 0, 0, 0, 0, 0, 1}}};
    level["layout"]["colorWeight"][cellIndex(level, 1, 0)] = {{"useWeights", true}, {"weights", {0, 0, 3}}};
    game::GameManager* gm = buildFixture(h, level, "weights");
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->board(0, 0)->piece()->slotNum, 6);
    EXPECT_EQ(gm->board(1, 0)->piece()->slotNum, 2);
}

// Levels 1 to 4 teach a swap at once: their first guided swap must make a run.
TEST(StartLayout, GuidedLevelsFitTheirFirstSwap) {
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        testing_support::Harness h;
        game::GameManager* gm = openShippedLevel(h, n);
        ASSERT_NE(gm, nullptr);
        const auto& swap = game::GuideTypeData::guidegamelnewplay_exchangepoint[size_t(n - 1)][0];
        Board* a = gm->board(swap[0][0], swap[0][1]);
        Board* b = gm->board(swap[1][0], swap[1][1]);
        ASSERT_TRUE(a && b && a->isFilled() && b->isFilled());
        EXPECT_TRUE(a->panel->isSwitchable() && b->panel->isSwitchable());
        // Neither cell may be in a run yet, or the check after the swap would pass without the
        // swap's help.
        EXPECT_LT(longestRun(gm, a), 3);
        EXPECT_LT(longestRun(gm, b), 3);
        // Exchanges the colour numbers and leaves the pieces in their cells, so the result can be
        // judged at once, with no glide or match pass.
        std::swap(a->piece()->slotNum, b->piece()->slotNum);
        EXPECT_GE(std::max(longestRun(gm, a), longestRun(gm, b)), 3) << "the taught swap makes a run";
        for (const auto& p : game::GuideTypeData::guidegamelnewplay_point[size_t(n - 1)][0]) {
            // A negative x ends the list of raised cells before its full length.
            if (p[0] < 0) break;
            EXPECT_TRUE(gm->board(p[0], p[1])) << "raised cell inside the board";
        }
    }
}

// How cells are refilled: around blockers, not through a closed edge, and in
// place in appear mode.
#include <gtest/gtest.h>

#include "game_harness/KindNumbers.hpp"
#include "tests/board/PlaySupport.hpp"

using namespace board_tests;
using game::GameManager;

namespace {

const int kBlock = testing_support::panelKind("BlockPanel"), kWall = testing_support::wallKind("WallSubPanel");

// The middle row 1-1-1 is a run at the start; it goes at the first pass.
const std::vector<std::string> kRowRun = {"243", "111", "324", "432"};

} // namespace

TEST(GravityRules, ACellUnderABlockerIsFedDiagonally) {
    testing_support::Harness h;
    auto level = paintedLevel(kRowRun);
    level["layout"]["panelArray"][cellIndex(level, 1, 3)] = kBlock;
    level["layout"]["pStrength"][cellIndex(level, 1, 3)] = 1;
    GameManager* gm = startLevel(h, level, "diagonal");
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(settle(h, gm));
    EXPECT_FALSE(gm->board(1, 3)->isFilled()) << "the blocker holds no piece";
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) EXPECT_TRUE(gm->board(x, y)->isFilled()) << x << "," << y;
}

TEST(GravityRules, AnEdgeCellBehindAClosedEntryNeverGetsANewPiece) {
    testing_support::Harness h;
    auto level = paintedLevel({"243", "324", "111", "432"});
    // The top edge above column 1 lets nothing in.
    level["layout"]["subPanelTBArray"][wallIndex(level, 1, 4)] = kWall;
    level["layout"]["spTBStrength"][wallIndex(level, 1, 4)] = 1;
    GameManager* gm = startLevel(h, level, "closed_edge");
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(settle(h, gm)) << "a cell nothing can fill does not hold the board unsettled";
    EXPECT_FALSE(gm->board(1, 3)->isFilled());
    EXPECT_TRUE(gm->board(0, 3)->isFilled());
    EXPECT_TRUE(gm->board(2, 3)->isFilled());
    EXPECT_TRUE(gm->board(1, 1)->isFilled()) << "the column's pieces still fell";
}

TEST(GravityRules, AppearModeGrowsANewPieceInPlaceAndNothingFalls) {
    testing_support::Harness h;
    auto level = paintedLevel(kRowRun);
    level["gameManager"]["newPieceMode"] = 0;
    GameManager* gm = buildFixture(h, level, "appear");
    ASSERT_NE(gm, nullptr);
    const auto top = picture(gm)[0];
    game::WinningConditions::running->startThisGame();
    h.stepSeconds(0.21); // the first match pass takes the row
    ASSERT_FALSE(gm->board(1, 2)->isFilled());
    for (int i = 0; i < 120 && !gm->board(1, 2)->isBeingDelayed; ++i) h.step(); // its refill starts
    ASSERT_TRUE(gm->board(1, 2)->isBeingDelayed);
    h.stepSeconds(gm->appearModeDelay - 0.05);
    EXPECT_FALSE(gm->board(1, 2)->isFilled());
    h.stepSeconds(0.1);
    ASSERT_TRUE(gm->board(1, 2)->isFilled()) << "the new piece is made in the cell";
    const float grown = gm->board(1, 2)->piece()->thisPiece->transform().localScale().x;
    h.stepSeconds(0.9);
    EXPECT_GT(gm->board(1, 2)->piece()->thisPiece->transform().localScale().x, grown) << "and grows";
    EXPECT_EQ(picture(gm)[0], top) << "the pieces above did not move";
}

// A piece that moves on takes its landing pause with it: the cells above a
// gap hand their pieces down in one pass, so a column falls together instead
// of cell after cell, each waiting the pause in turn.
TEST(GravityRules, AColumnFallsTogether) {
    testing_support::Harness h;
    // Nine rows with no run but the bottom row, which goes at the first pass.
    std::vector<std::string> rows;
    for (int r = 0; r < 8; ++r) rows.push_back(std::vector<std::string>{"123", "231", "312"}[size_t(r % 3)]);
    rows.push_back("444");
    GameManager* gm = startLevel(h, paintedLevel(rows), "column");
    ASSERT_NE(gm, nullptr);
    auto anyFalling = [gm] {
        for (const game::Board* b : gm->cells())
            if (b->isFalling) return true;
        return false;
    };
    double t = 0;
    for (; t < 5 && !gm->board(1, 0)->isFalling; t += h.frameSeconds()) h.step();
    ASSERT_TRUE(gm->board(1, 0)->isFalling) << "the gap is refilled";
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 9; ++y) EXPECT_TRUE(gm->board(x, y)->isFalling) << "moves with the others: " << x << "," << y;
    const double started = t;
    for (; t < started + 10 && anyFalling(); t += h.frameSeconds()) h.step();
    EXPECT_FALSE(anyFalling());
    // One step of a fall is gravityDropSpeed, the new top pieces enter in one.
    EXPECT_LT(t - started, 2 * gm->gravityDropSpeed + 0.1) << "the column came to rest " << t - started << " s after it started";
}

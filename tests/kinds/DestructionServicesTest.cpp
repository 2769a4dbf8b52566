// The board services the powers stand on: delayed and marked destroys, the
// row pass, the merge slide and the ring distances.
#include <gtest/gtest.h>

#include "board/BoardPanel.hpp"
#include "board/PieceTracker.hpp"
#include "game_harness/KindNumbers.hpp"
#include "tests/kinds/KindsTestSupport.hpp"

using namespace kinds_tests;

namespace {

// A blank level with one cell's panel kind and strength replaced; cellIndex turns x and y into the
// index shared by both layout arrays.
nlohmann::json withPanel(int w, int h, int x, int y, int kind, int strength) {
    nlohmann::json level = board_tests::blankLevel(w, h);
    level["layout"]["panelArray"][board_tests::cellIndex(level, x, y)] = kind;
    level["layout"]["pStrength"][board_tests::cellIndex(level, x, y)] = strength;
    return level;
}

const int kRock = testing_support::panelKind("RockPanel");

} // namespace

// The unmarked destroy comes due first, at 0.1 s, but must give way to the mark. At 0.3 s the
// piece still stands with no score; at 0.6 s the marked routine, due at 0.5 s, has removed it for
// 10 points and not 99.
TEST(DelayedDestroy, LeavesAMarkedPieceToItsOwnRoutine) {
    Fixture f(5, 5);
    f.gm->destroyInTimeMarked(2, 2, 0.5f, 10);
    f.gm->destroyInTime(2, 2, 0.1f, 99);
    f.h.stepSeconds(0.3);
    EXPECT_TRUE(f.cell(2, 2)->isFilled());
    EXPECT_EQ(f.gm->score, 0);
    f.h.stepSeconds(0.3);
    EXPECT_FALSE(f.cell(2, 2)->isFilled());
    EXPECT_EQ(f.gm->score, 10) << "scored once, by the routine that marked it";
}

TEST(DelayedDestroy, HitsABlockerOnAnEmptyCellOnceAndAPlainEmptyCellNotAtAll) {
    // The rock starts at strength 3, so a single hit must leave 2.
    Fixture f(5, 5, 0, withPanel(5, 5, 1, 1, kRock, 3));
    ASSERT_FALSE(f.cell(1, 1)->isFilled());
    f.gm->destroyInTime(1, 1, 0, 10);
    f.h.step(2);
    EXPECT_EQ(f.cell(1, 1)->panel->durability(), 2);

    f.cell(3, 3)->destroyBox();
    f.h.step();
    // Taken after destroyBox, so that whatever emptying the cell may score does not count in the
    // comparison.
    const int64_t score = f.gm->score;
    f.gm->destroyInTime(3, 3, 0, 10);
    f.h.step(2);
    EXPECT_EQ(f.gm->score, score);
    EXPECT_EQ(board_tests::topKind(f.gm, 3, 3), "BasicPanel");
}

TEST(MarkedDestroy, MarksAndLocksWithinTheCallAndRemovesLater) {
    Fixture f(5, 5);
    // The piece is fetched before the destroy so that its mark and tracker can be checked on the
    // same object.
    auto piece = f.cell(2, 2)->piece();
    f.gm->destroyInTimeMarked(2, 2, 0, 10);
    EXPECT_TRUE(piece->markedForDestroy);
    EXPECT_FALSE(piece->thisPiece->getComponent<game::PieceTracker>()->enabled()) << "it can no longer be dragged";
    EXPECT_TRUE(f.cell(2, 2)->isFilled()) << "never removed within the call";
    EXPECT_FALSE(f.cell(2, 2)->canBeMatched());
    f.h.step();
    EXPECT_FALSE(f.cell(2, 2)->isFilled());
}

// The first call goes by cell and the second by piece pointer, so the mark has to be honoured
// across both overloads. The second has the shorter delay, yet a double run would show as a score
// of 20 or a match count of 2.
TEST(MarkedDestroy, SecondCallForTheSamePieceEndsAtOnce) {
    Fixture f(5, 5);
    f.gm->destroyInTimeMarked(2, 2, 0.2f, 10);
    f.gm->destroyInTimeMarked(f.cell(2, 2)->piece().get(), 0.1f, 10);
    f.h.stepSeconds(0.5);
    EXPECT_EQ(f.gm->score, 10);
    EXPECT_EQ(f.gm->matchCount[size_t(quietColour(2, 2))], 1) << "destroyed once";
}

TEST(MarkedDestroy, FollowsThePieceToTheCellItFellInto) {
    Fixture f(5, 5);
    f.cell(2, 1)->destroyBox();
    auto piece = f.cell(2, 2)->piece();
    f.gm->destroyInTimeMarked(2, 2, 0.3f, 10);
    // The move is made by hand: the piece enters the lower cell, its old cell is cleared, and a
    // newcomer is painted there. A routine that remembered only the cell (2,2) would remove the
    // newcomer.
    f.cell(2, 1)->setPiece(piece); // gravity moves it down a cell
    f.cell(2, 2)->clearPiece();
    f.put(2, 2, Normal, 4);
    f.h.stepSeconds(0.4);
    EXPECT_FALSE(f.cell(2, 1)->isFilled());
    EXPECT_TRUE(f.cell(2, 2)->isFilled()) << "the newcomer in the old cell stays";
}

TEST(MarkedDestroy, NeverRemovesAnotherPieceWhenItsOwnWasTakenAway) {
    Fixture f(5, 5);
    auto piece = f.cell(2, 2)->piece();
    f.gm->destroyInTimeMarked(2, 2, 0.3f, 10);
    // Something outside the destroy family takes the piece away and the cell
    // is filled again before the routine's turn comes.
    piece->removePiece();
    f.cell(2, 2)->clearPiece();
    // The cell is filled again before the 0.3 s are up, so finding some piece there is not enough
    // reason to destroy it. The score of 0 shows that the vanished piece earns nothing either.
    f.put(2, 2, Normal, 4);
    auto newcomer = f.cell(2, 2)->piece();
    f.h.stepSeconds(0.4);
    EXPECT_EQ(f.cell(2, 2)->piece(), newcomer);
    EXPECT_TRUE(f.cell(2, 2)->isFilled());
    EXPECT_EQ(f.gm->score, 0);
}

// Cell x is emptied after x * 0.2 s, and all nine calls share the total of 8 * 0.2 = 1.6 s after
// which the row is released. The points are 10 to 90, so the sum of 450 holds only if each cell
// scores once.
TEST(RowPass, EmptiesLeftToRightAndReleasesTheRowAtTheEnd) {
    constexpr int N = 9;
    Fixture f(N, 3);
    for (int x = 0; x < N; ++x) f.gm->destroyInTimeHorizontal(f.cell(x, 1), (N - 1) * 0.2f, x * 0.2f, 10 * (x + 1));
    f.h.step();
    EXPECT_FALSE(f.cell(0, 1)->isFilled());
    EXPECT_TRUE(f.cell(1, 1)->isFilled());
    f.h.stepSeconds(1.5); // 1.52 s
    EXPECT_TRUE(f.cell(8, 1)->isFilled());
    EXPECT_TRUE(f.cell(0, 1)->isFalling) << "emptied cells are held while the pass runs";
    EXPECT_TRUE(f.cell(7, 1)->isFalling);
    f.h.stepSeconds(0.1);
    EXPECT_FALSE(f.cell(8, 1)->isFilled()) << "the last cell goes at 1.6 s";
    EXPECT_FALSE(f.cell(8, 1)->isFalling) << "and is released after it was emptied";
    for (int x = 0; x < N; ++x) EXPECT_FALSE(f.cell(x, 1)->isFalling);
    EXPECT_EQ(f.gm->score, 10 * (1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9));
}

TEST(MergeSlide, WithOnlyTheFirstMovingTheSecondObjectStaysPut) {
    Fixture f(5, 5);
    // Both pieces are held from the start because the slide exchanges them between the cells.
    auto a = f.cell(1, 1)->piece(), b = f.cell(2, 1)->piece();
    const engine::Vec3 bAt = b->thisPiece->transform().position();
    f.gm->mergePieces(1, 1, 2, 1, false);
    EXPECT_TRUE(f.cell(1, 1)->isFalling);
    f.h.stepSeconds(0.25);
    EXPECT_EQ(f.cell(1, 1)->piece(), b);
    EXPECT_EQ(f.cell(2, 1)->piece(), a);
    // The second object must not move at all, so its position is compared exactly; the first one
    // travels and gets a small tolerance. The second piece's tracker must still name its new cell,
    // (1,1).
    EXPECT_EQ(b->thisPiece->transform().position(), bAt);
    EXPECT_NEAR(a->thisPiece->transform().position().x, f.cell(2, 1)->position.x, 1e-4);
    EXPECT_EQ(b->thisPiece->getComponent<game::PieceTracker>()->arrayRef, (game::CellRef{1, 1}));
    EXPECT_FALSE(f.cell(1, 1)->isFalling);
    EXPECT_FALSE(f.cell(2, 1)->isFalling);
}

TEST(RingDistance, SquareRingsAreSquaresListedByColumnThenRow) {
    Fixture f(9, 9);
    const auto rings = f.gm->getBoardsFromDistance(game::CellRef{4, 4}, 1, 2);
    // Ring 1 is a 3x3 square without its centre, 8 cells; ring 2 is 5x5 without the inner 3x3, 16
    // cells.
    ASSERT_EQ(rings.size(), 8u + 16u);
    EXPECT_EQ(rings[0]->arrayRef, (game::CellRef{3, 3}));
    EXPECT_EQ(rings[1]->arrayRef, (game::CellRef{3, 4}));
    EXPECT_EQ(rings[8]->arrayRef, (game::CellRef{2, 2})) << "ring 2 after ring 1";
    // Cells off the board are left out, so a corner has 3 neighbours. Distance 0 is the cell
    // itself, and a range whose start exceeds its end gives an empty list.
    EXPECT_EQ(f.gm->getBoardsFromDistance(game::CellRef{0, 0}, 1).size(), 3u);
    EXPECT_EQ(f.gm->getBoardsFromDistance(game::CellRef{0, 0}, 0).size(), 1u);
    EXPECT_TRUE(f.gm->getBoardsFromDistance(game::CellRef{4, 4}, 2, 1).empty());
}

TEST(RingDistance, HexagonRingsFollowTheStaggeredColumns) {
    Fixture f(7, 7, 1);
    auto cells = [&](game::CellRef p, int d) {
        CellSet s;
        for (game::Board* b : f.gm->getBoardsFromDistance(p, d)) s.insert({b->x(), b->y()});
        return s;
    };
    // The side neighbours depend on the column: from even column 2 they lie at y and y + 1, from
    // odd column 1 at y - 1 and y.
    EXPECT_EQ(cells({2, 3}, 1), (CellSet{{1, 3}, {1, 4}, {2, 2}, {2, 4}, {3, 3}, {3, 4}}));
    EXPECT_EQ(cells({1, 3}, 1), (CellSet{{0, 2}, {0, 3}, {1, 2}, {1, 4}, {2, 2}, {2, 3}}));
    EXPECT_EQ(cells({3, 3}, 2).size(), 12u);
    // The ring matches the board's own neighbour links.
    CellSet links;
    for (game::Board* n : f.cell(3, 3)->allNeighbourBoards) links.insert({n->x(), n->y()});
    EXPECT_EQ(cells({3, 3}, 1), links);
}

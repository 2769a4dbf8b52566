// The obstacle-piece levels played by the board's own hinted moves (a seed
// of their own each): the board always settles, every piece stands in exactly one
// cell, every piece object answers for the cell it stands in, and the end
// of the level (with its bonus) runs through.
#include <gtest/gtest.h>

#include <set>

#include "board/PieceTracker.hpp"
#include "tests/board/PlaySupport.hpp"

using namespace board_tests;

namespace {

void expectOnePiecePerCell(game::GameManager* gm) {
    std::set<const game::GamePiece*> pieces;
    std::set<const engine::SceneObject*> objects;
    for (int x = 0; x < gm->boardWidth; ++x)
        for (int y = 0; y < gm->boardHeight; ++y) {
            game::Board* b = gm->board(x, y);
            if (!b->isFilled()) continue;
            EXPECT_TRUE(pieces.insert(b->piece().get()).second) << "a piece in two cells, one is " << x << "," << y;
            EXPECT_EQ(b->piece()->master, b);
            engine::SceneObject* o = b->piece()->thisPiece.get();
            if (!o) continue;
            EXPECT_TRUE(objects.insert(o).second) << "an object shown for two pieces at " << x << "," << y;
            if (auto* t = o->getComponent<game::PieceTracker>()) {
                EXPECT_EQ(t->arrayRef, b->arrayRef) << "the piece at " << x << "," << y << " answers for another cell";
            }
        }
}

class ObstaclePlay : public ::testing::TestWithParam<int> {};

TEST_P(ObstaclePlay, HintedMovesKeepTheBoardSoundToTheEnd) {
    const int n = GetParam();
    for (unsigned seed : {unsigned(n)}) {
        SCOPED_TRACE("level " + std::to_string(n) + " seed " + std::to_string(seed));
        testing_support::Harness h(seed);
        game::GameManager* gm = startShippedLevel(h, n);
        ASSERT_NE(gm, nullptr);
        game::WinningConditions* wc = game::WinningConditions::running.get();
        ASSERT_TRUE(settle(h, gm, 20));
        for (int move = 0; move < 10 && !wc->isGameOver; ++move) {
            if (gm->realSuggestedBoard.size() < 2) { // a reshuffle is coming
                h.stepSeconds(6);
                ASSERT_TRUE(settle(h, gm, 20));
                continue;
            }
            const game::CellRef a = gm->realSuggestedBoard[0]->arrayRef, b = gm->realSuggestedBoard[1]->arrayRef;
            gm->draggedFromHere(a, b);
            h.stepSeconds(1.5);
            if (wc->isGameOver) break;
            ASSERT_TRUE(settle(h, gm, 20)) << "move " << move;
            expectOnePiecePerCell(gm);
        }
        // The rest of the moves become the end-of-level bonus.
        if (!wc->isGameOver) wc->allowedMoves = gm->moves;
        h.stepSeconds(30);
        EXPECT_TRUE(wc->isGameOver);
        expectOnePiecePerCell(gm);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ObstaclePlay, ::testing::Values(15, 23, 27, 53, 56, 62, 70, 72, 73, 74, 75, 76, 77),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace

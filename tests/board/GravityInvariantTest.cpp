// Gravity fills every cell it can reach on the shipped levels (square and
// hexagon boards with walls, holes and blockers), and no piece is ever lost
// or duplicated, over many seeded valid swaps.
#include <gtest/gtest.h>

#include <set>

#include "board/BoardPanel.hpp"
#include "game_harness/Tutorials.hpp"
#include "board/PanelDefinition.hpp"
#include "board/PieceDefinition.hpp"
#include "platform/core/Engine.hpp"
#include "tests/board/PlaySupport.hpp"

using namespace board_tests;
using game::Board;
using game::Check;
using game::GameManager;

namespace {

// A settled board is really done: with both passes forced to run again,
// gravity finds no cell it can still fill and no run is left.
void expectNothingLeftToFill(testing_support::Harness& h, GameManager* gm, const std::string& when) {
    const auto before = picture(gm);
    gm->DotCheckGravity = false;
    gm->DotCheckBoard = false;
    h.stepSeconds(1.5);
    EXPECT_EQ(picture(gm), before) << when << ": the settled board still changed";
}

void expectWholeBoard(GameManager* gm, const std::string& when) {
    const std::string problem = boardInvariantProblem(gm);
    EXPECT_EQ(problem, "") << when;
}

// Plays up to `rounds` hinted swaps, checking the whole board after each
// settling; the number of swaps made.
int playHintedSwaps(testing_support::Harness& h, GameManager* gm, int rounds) {
    int swaps = 0;
    for (int round = 0; round < rounds; ++round) {
        if (!gm->checkedPossibleMove || !gm->pickedSuggestion) break; // no move left: the reshuffle's turn
        Board* from = gm->pickedSuggestion;
        Board* to = nullptr;
        if (!findSwap(gm, from, to)) {
            // A hint by a swap combination; try the next settling.
            gm->notifyBoardHasChanged();
            if (!settle(h, gm, 30)) return swaps;
            continue;
        }
        const int before = gm->moves;
        gm->draggedFromHere(from->arrayRef, to->arrayRef);
        h.stepSeconds(gm->gemSwitchSpeed + 0.05);
        EXPECT_EQ(gm->moves, before + 1) << "a valid swap is a move";
        if (!settle(h, gm, 60)) {
            for (int y = gm->boardHeight - 1; y >= 0; --y) {
                std::string row;
                for (int x = 0; x < gm->boardWidth; ++x) {
                    Board* b = gm->board(x, y);
                    row += std::string(b->isFilled() ? "F" : "_") + (b->isFalling ? "f" : "-") + (b->isActive ? "a" : "-") +
                           (b->isBeingDelayed ? "d" : "-") + (b->piece() && b->piece()->removalPending ? "r" : "-") + " ";
                }
                ADD_FAILURE() << row;
            }
            for (auto& r : picture(gm)) ADD_FAILURE() << "after " << r;
            ADD_FAILURE() << "DotCheckBoard " << gm->DotCheckBoard << " DotCheckGravity " << gm->DotCheckGravity;
            ADD_FAILURE() << "the board settles after swap " << swaps;
            return swaps;
        }
        h.stepSeconds(0.4); // the last entry glides end
        const std::string when = "after swap " + std::to_string(swaps);
        expectWholeBoard(gm, when);
        if (swaps % 4 == 0) expectNothingLeftToFill(h, gm, when);
        if (::testing::Test::HasFailure()) return swaps;
        ++swaps;
    }
    return swaps;
}

void startBoardOnly(testing_support::Harness& h, GameManager* gm) {
    game::WinningConditions::running->startThisGame();
    // The board alone is under test: the goal checks would end the level,
    // and plain runs keep the play to the normal kind.
    game::WinningConditions::running->stopAllRoutines();
    for (size_t k = 1; k < gm->pieceTypes.size(); ++k) gm->pieceTypes[k]->createdByMatch = false;
    settle(h, gm, 30);
    h.stepSeconds(0.4);
    expectWholeBoard(gm, "at start");
}

} // namespace

TEST(GravityInvariant, ShippedLevelsRefillEveryReachableCellAndKeepEveryPiece) {
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        testing_support::Harness h(1000 + unsigned(n));
        h.setFrameSeconds(0.05); // coarse frames: the board's own waits are longer
        testing_support::skipTutorials();
        GameManager* gm = openShippedLevel(h, n);
        ASSERT_NE(gm, nullptr);
        startBoardOnly(h, gm);

        const int swaps = playHintedSwaps(h, gm, 14);
        EXPECT_GE(swaps, 10) << "enough swaps to mean something";
    }
}

TEST(GravityInvariant, PooledPiecesAreNeverLostOrDuplicatedEither) {
    testing_support::Harness h(99);
    h.setFrameSeconds(0.05);
    auto level = blankLevel(7, 7);
    level["gameManager"]["size"] = 0.52;
    level["gameManager"]["usingObjectPool"] = true;
    level["gameManager"]["eliminatePreStartMatch"] = true;
    GameManager* gm = buildFixture(h, level, "pooled_play");
    ASSERT_NE(gm, nullptr);
    startBoardOnly(h, gm);
    EXPECT_GE(playHintedSwaps(h, gm, 12), 8);
}

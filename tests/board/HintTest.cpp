// The settled board: the hint after suggestionTimer seconds, its end at the
// next move, and a board with no move handed to the reshuffle.
#include <gtest/gtest.h>

#include "board/BoardRelay.hpp"
#include "game_harness/KindNumbers.hpp"
#include "tests/board/PlaySupport.hpp"

using namespace board_tests;
using game::GameManager;

namespace {

// The only move: the 1 at (3, 0) goes left and completes column 2.
const std::vector<std::string> kOneMove = {"0042", "1213", "2412", "0041"};
// No swap makes a run.
const std::vector<std::string> kNoMove = {"1022", "0313", "1424", "3301"};

// A marker already marked for destruction counts as gone even while suggestObj still holds it, so
// the count is right in the same frame a hint is withdrawn.
int liveMarkers(GameManager* gm) {
    int n = 0;
    for (const auto& m : gm->suggestObj)
        if (m && !m->isDestroying()) ++n;
    return n;
}

} // namespace

TEST(Hint, ShowsAfterFiveSecondsOnTheMoveAndItsPartnerAndGoesWithTheNextMove) {
    testing_support::Harness h;
    GameManager* gm = startLevel(h, paintedLevel(kOneMove), "hint");
    ASSERT_NE(gm, nullptr);
    int settles = 0;
    game::BoardRelay::dlgOnBoardStabilize.push_back([&] { ++settles; });
    ASSERT_TRUE(settle(h, gm));
    EXPECT_EQ(settles, 1) << "the settling is announced once";
    ASSERT_EQ(gm->pickedSuggestion, gm->board(3, 0));

    // The two waits bracket the timer: the first ends 0.3 s short of it, the second 0.1 s past it.
    h.stepSeconds(gm->suggestionTimer - 0.3);
    EXPECT_EQ(liveMarkers(gm), 0) << "not before suggestionTimer seconds";
    h.stepSeconds(0.4);
    ASSERT_EQ(liveMarkers(gm), 2) << "the hinted piece and the piece it swaps with";
    // Markers hang on the piece's own object, not on the cell. Entry 0 is the hinted piece, entry
    // 1 its partner.
    EXPECT_EQ(gm->suggestObj[0]->parent(), gm->board(3, 0)->piece()->thisPiece.get());
    EXPECT_EQ(gm->suggestObj[1]->parent(), gm->board(2, 0)->piece()->thisPiece.get());
    EXPECT_EQ(settles, 1);

    // No frame is stepped before the count, so the markers have to go inside draggedFromHere
    // itself, not in a later pass.
    gm->draggedFromHere({3, 0}, {2, 0});
    EXPECT_EQ(liveMarkers(gm), 0) << "the hint goes with the move";
    h.stepSeconds(0.3);
    EXPECT_EQ(gm->moves, 1);
    EXPECT_FALSE(gm->checkedPossibleMove);
}

TEST(Hint, WithoutPairedSuggestionOnlyTheHintedPieceIsMarked) {
    testing_support::Harness h;
    auto level = paintedLevel(kOneMove);
    level["gameManager"]["showPairedSuggestion"] = false;
    GameManager* gm = startLevel(h, level, "hint_single");
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(settle(h, gm));
    h.stepSeconds(gm->suggestionTimer + 0.1);
    ASSERT_EQ(liveMarkers(gm), 1);
    EXPECT_EQ(gm->suggestObj[0]->parent(), gm->board(3, 0)->piece()->thisPiece.get());
}

TEST(Hint, NoMarkerWhenTheGameIsNoLongerActiveAtTheEndOfTheWait) {
    testing_support::Harness h;
    GameManager* gm = startLevel(h, paintedLevel(kOneMove), "hint_final");
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(settle(h, gm));
    // The state changes after the settling, when the wait for the hint is already under way, so
    // testing the state only before the wait would not be enough.
    gm->gameState = game::GameState::GameFinalizing;
    h.stepSeconds(gm->suggestionTimer + 0.2);
    EXPECT_EQ(liveMarkers(gm), 0);
}

TEST(Hint, AMoveOnlyAcrossAWallThatCannotBeSwappedIsNoMove) {
    testing_support::Harness h;
    auto level = paintedLevel(kOneMove);
    // The board's single move crosses this edge. With it closed the search finds nothing, which
    // the log line below proves.
    level["layout"]["subPanelLRArray"][wallIndex(level, 3, 0)] = testing_support::wallKind("WallSubPanel"); // between (2, 0) and (3, 0)
    level["layout"]["spLRStrength"][wallIndex(level, 3, 0)] = 1;
    GameManager* gm = startLevel(h, level, "hint_wall");
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(settle(h, gm));
    EXPECT_EQ(h.log().count("No move left on the board: reshuffling"), 1);
}

TEST(Hint, ABoardWithNoMoveIsDetectedAndHandedToTheReshuffle) {
    testing_support::Harness h;
    GameManager* gm = startLevel(h, paintedLevel(kNoMove), "no_move");
    ASSERT_NE(gm, nullptr);
    // Waits on isCheckingPossibleMoves because checkedPossibleMove stays false when the search
    // finds no move.
    for (int i = 0; i < 120 && !gm->isCheckingPossibleMoves; ++i) h.step();
    EXPECT_TRUE(gm->isCheckingPossibleMoves) << "held for the reshuffle";
    EXPECT_FALSE(gm->checkedPossibleMove);
    EXPECT_EQ(h.log().count("No move left on the board: reshuffling"), 1);
    EXPECT_EQ(liveMarkers(gm), 0);
}

TEST(Hint, ACascadeIsOneSettling) {
    // The removal hold and the refill keep the board unsettled, so the settle
    // hook does not fire between the steps of a cascade.
    testing_support::Harness h;
    // The swap puts a 2 at (0, 2) on top of the 2s at (0, 1) and (0, 0). Once those three clear,
    // the 1 from (0, 3) drops to the bottom row beside the 1s at (1, 0) and (2, 0), which is the
    // second run.
    GameManager* gm = startLevel(h, paintedLevel({"403", "340", "134", "423", "204", "211"}), "one_settle");
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(settle(h, gm));
    // Hooked up only after the opening settling, so the count starts at the swap.
    int settles = 0;
    game::BoardRelay::dlgOnBoardStabilize.push_back([&] { ++settles; });
    gm->draggedFromHere({1, 2}, {0, 2});
    h.stepSeconds(gm->gemSwitchSpeed + 0.02);
    ASSERT_EQ(gm->moves, 1);
    ASSERT_FALSE(gm->checkedPossibleMove);
    // Refills are random and may leave no move, so the wait ends either with a move found or with
    // the board held for the reshuffle.
    for (int i = 0; i < 60 * 8 && !gm->checkedPossibleMove && !gm->isCheckingPossibleMoves; ++i) h.step();
    // Refills may also add runs of their own, so the settling count is exact while the score below
    // is only a lower bound.
    EXPECT_EQ(settles, 1) << "one settling for the move and its cascade";
    // 3 x 32 at combo 1, then 3 x 34 at combo 2: the combo ran on through the cascade.
    EXPECT_GE(gm->score, 96 + 102);
}

// Pop pieces: closed ones stay out of runs; the goal model opens them after
// odd moves and closes them after even ones; they leave the goal model's
// list whatever destroys them.
#include <gtest/gtest.h>

#include "tests/kinds/GoalPieceSupport.hpp"

using namespace kinds_tests;

namespace {

TEST(PopPiece, AClosedOneNeverJoinsARun) {
    Fixture f(7, 7);
    f.put(1, 3, Normal, 0);
    f.put(2, 3, Normal, 0);
    f.put(3, 3, PopOff, 0);
    EXPECT_TRUE(f.gm->pieceTypes[size_t(Normal)]->checkPattern(2, 3, 0)) << "a closed pop piece completed a run";
    EXPECT_FALSE(f.gm->checkNeighbourMatch(f.cell(2, 3), 0));
    EXPECT_EQ(goals().PopList.size(), 1u);
}

TEST(PopPiece, OpensAfterAnOddMoveAndCompletesItsRunClosesAfterAnEvenOne) {
    Fixture f(7, 7);
    keepAMove(f);
    f.put(6, 0, PopOff, 2);
    f.put(4, 3, Normal, 0);
    f.put(5, 3, Normal, 0);
    f.put(6, 3, PopOff, 0);
    startPlay(f);
    const int blues = f.gm->matchCount[0];
    playAMove(f); // move 1
    EXPECT_EQ(f.kindAt(6, 0), "PopPieceOn");
    EXPECT_EQ(f.gm->matchCount[0] - blues, 3 + 3) << "the opened piece's run (and the move's own) was not made";
    EXPECT_EQ(goals().PopList.size(), 1u);
    playAMove(f); // move 2
    EXPECT_EQ(f.kindAt(6, 0), "PopPieceOff");
    EXPECT_EQ(f.cell(6, 0)->piece()->slotNum, 2);
    EXPECT_EQ(goals().PopList.size(), 1u);
}

// The run an opened piece completes clears outside the move's own match
// pass: until its cells are refilled the board is not settled, so no swap
// and no end of level is taken on a board with a hole in it.
TEST(PopPiece, TheBoardIsNotSettledWhileAnOpenedPiecesRunClears) {
    // Quick falls, so the move's own cascade has settled before the piece opens.
    nlohmann::json level = board_tests::blankLevel(7, 7);
    level["gameManager"]["gravityDelayTime"] = 0.2;
    level["gameManager"]["gravityDropSpeed"] = 0.05;
    level["gameManager"]["matchCheckSpeed"] = 0.05;
    level["gameManager"]["gameUpdateSpeed"] = 0.05;
    Fixture f(7, 7, 0, level);
    // Cleared once before: the blank walls around the run's cells are gone,
    // so no wall's first hit tells the board of the change.
    for (int x = 4; x <= 6; ++x) f.hit(x, 3);
    f.h.stepSeconds(0.6);
    keepAMove(f);
    f.put(4, 3, Normal, 0);
    f.put(5, 3, Normal, 0);
    f.put(6, 3, PopOff, 0);
    startPlay(f);
    f.h.stepSeconds(1);
    ASSERT_TRUE(f.gm->checkedPossibleMove) << "the quiet board settles";
    // Move 1, a run along the top row that the refill fills at once: the
    // board settles before the piece opens, a second after the move.
    f.put(0, 6, Normal, 0);
    f.put(1, 6, Normal, 0);
    f.put(2, 5, Normal, 0);
    f.put(2, 6, Normal, 3);
    f.swap({2, 5}, {2, 6});
    std::string early;
    for (double t = 0; t < 4; t += f.h.frameSeconds()) {
        f.h.step();
        if (!f.gm->checkedPossibleMove || !early.empty()) continue;
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 7; ++y) {
                game::Board* b = f.cell(x, y);
                if (!b->isFilled() || b->piece()->removalPending)
                    early = "settled at " + std::to_string(t) + " s with (" + std::to_string(x) + "," + std::to_string(y) + ") cleared";
            }
    }
    EXPECT_EQ(early, "");
    EXPECT_EQ(f.kindAt(6, 3), "NormalPiece") << "the opened piece's run was not made";
    EXPECT_TRUE(f.gm->checkedPossibleMove) << "the board settles once the run is refilled";
    EXPECT_TRUE(f.emptyCells().empty());
}

TEST(PopPiece, LeavesTheListAndCountsItsColourWhateverDestroysIt) {
    struct Case {
        const char* name;
        void (*act)(Fixture&);
        int flown; // goal-colour entries it counts for
    };
    const Case cases[] = {
        {"a bomb", [](Fixture& f) {
             for (int x = 2; x <= 4; ++x)
                 for (int y = 1; y <= 3; ++y)
                     if (x != 3 || y == 1) f.put(x, y, Normal, 1); // nothing else of a goal colour
             f.put(3, 2, Bomb, 1);
             f.hit(3, 2);
         }, 2},
        {"a destroy", [](Fixture& f) { f.hit(3, 3); }, 2},
        {"the colour bomb's sweep", [](Fixture& f) { f.cell(3, 3)->destroyBox_sign(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(7, 7);
        goals().isGetTypesGame = true;
        f.gm->slotList = {2, 4, 2};
        f.put(3, 3, PopOn, 2);
        const int greens = f.gm->matchCount[2];
        c.act(f);
        f.h.stepSeconds(3);
        EXPECT_TRUE(goals().PopList.empty());
        EXPECT_EQ(collectedCount(f), c.flown);
        EXPECT_EQ(f.gm->matchCount[2] - greens, 1);
    }
}

} // namespace

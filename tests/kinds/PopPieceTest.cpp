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

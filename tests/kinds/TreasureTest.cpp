// The treasure: collected once when it rests on a goal cell, never by a
// power, and lost uncounted only when forced off elsewhere.
#include <gtest/gtest.h>

#include "tests/kinds/GoalPieceSupport.hpp"

using namespace kinds_tests;

namespace {

struct Treasures : Fixture {
    Treasures() : Fixture(7, 7) {
        goals().isTreasureGame = true;
        goals().spawnTreasuerType = {0, 2, 0};
        goals().treasureGoal = {{3, 0}};
        goals().maxOnScreen = 0; // none enters by the refill while we watch
        keepAMove(*this);
    }
};

TEST(Treasure, FallsOntoItsGoalCellAndIsCollectedOnce) {
    Treasures f;
    f.put(3, 2, Treasure, 1);
    startPlay(f);
    f.hit(3, 1);
    f.hit(3, 0);
    f.h.stepSeconds(3);
    EXPECT_EQ(goals().spawnTreasuerType[1], 1);
    EXPECT_EQ(collectedCount(f), 1);
    EXPECT_TRUE(goals().treasureList.empty());
    EXPECT_NE(f.kindAt(3, 0), "TreasurePiece");
}

TEST(Treasure, PowersLeaveItStandingAndUncounted) {
    Treasures f;
    f.put(3, 3, Treasure, 1);
    f.put(3, 4, Bomb, 2);
    f.hit(3, 4);
    f.put(0, 3, Horizontal, 1);
    f.hit(0, 3);
    f.h.stepSeconds(3);
    EXPECT_EQ(f.kindAt(3, 3), "TreasurePiece");
    EXPECT_EQ(goals().spawnTreasuerType[1], 2);
    EXPECT_EQ(collectedCount(f), 0);
    EXPECT_EQ(goals().treasureList.size(), 1u);
}

TEST(Treasure, ForcedOffElsewhereIsLostAndLeavesTheList) {
    Treasures f;
    f.put(3, 3, Treasure, 1);
    f.h.step();
    const int shown = f.shownPieceObjects();
    f.cell(3, 3)->forceDestroyBox();
    f.h.step();
    EXPECT_EQ(goals().spawnTreasuerType[1], 2);
    EXPECT_EQ(collectedCount(f), 0);
    EXPECT_TRUE(goals().treasureList.empty());
    EXPECT_EQ(f.shownPieceObjects(), shown - 1);
}

} // namespace

// The climbing monster: one cell up after every move, collected when
// destroyed, and the level lost when one reaches its goal cell.
#include <gtest/gtest.h>

#include "tests/kinds/GoalPieceSupport.hpp"

using namespace kinds_tests;

namespace {

struct Play : Fixture {
    Play() : Fixture(7, 7) {
        goals().isUpMonsterGame = true;
        goals().upMonsterCollected = {0, 2, 0};
        goals().upMonsterMaxOnScreen = 0; // no new monsters while we watch these
        keepAMove(*this);
    }
    void monster(int x, int y) { put(x, y, Monster, 1); }
    void moveAndWait() { playAMove(*this); }
};

TEST(ClimbingMonster, ClimbsOneCellAfterEachMove) {
    Play p;
    p.monster(6, 1);
    startPlay(p);
    p.moveAndWait();
    EXPECT_EQ(p.kindAt(6, 2), "MoveUpMonster");
    EXPECT_EQ(p.kindAt(6, 1), "NormalPiece");
    p.moveAndWait();
    EXPECT_EQ(p.kindAt(6, 3), "MoveUpMonster");
    EXPECT_EQ(goals().upMonsterList.size(), 1u);
    EXPECT_EQ(goals().upMonsterCollected[1], 2) << "climbing is not collecting";
}

TEST(ClimbingMonster, StaysUnderAnotherMonsterAndOnTheTopRow) {
    Play p;
    p.monster(6, 1);
    p.monster(6, 2);
    p.monster(5, 6);
    startPlay(p);
    p.moveAndWait();
    EXPECT_EQ(p.kindAt(6, 1), "MoveUpMonster") << "the lower one moved although a monster stood above";
    EXPECT_EQ(p.kindAt(6, 3), "MoveUpMonster");
    EXPECT_EQ(p.kindAt(5, 6), "MoveUpMonster");
}

TEST(ClimbingMonster, ReachingItsGoalCellLosesTheLevelOnce) {
    Play p;
    goals().upMonsterGoal = {{6, 3}};
    p.monster(6, 2);
    startPlay(p);
    p.moveAndWait();
    EXPECT_TRUE(goals().isGameOver);
    EXPECT_EQ(goals().noMoreType, 2);
    EXPECT_EQ(goals().upMonsterCollected[1], 2);
    EXPECT_EQ(collectedCount(p), 0);
    EXPECT_TRUE(goals().upMonsterList.empty());
    EXPECT_NE(p.kindAt(6, 3), "MoveUpMonster");
}

TEST(ClimbingMonster, CollectedOnceWhateverDestroysIt) {
    struct Case {
        const char* name;
        void (*act)(Fixture&);
    };
    const Case cases[] = {
        {"a run through it", [](Fixture& f) {
             startPlay(f);
             f.put(3, 2, Normal, 1);
             f.put(3, 4, Normal, 4);
             f.put(2, 3, Normal, 1);
             f.put(3, 3, Normal, 4);
             f.swap({2, 3}, {3, 3});
         }},
        {"a destroy", [](Fixture& f) { f.hit(3, 1); }},
        {"a bomb", [](Fixture& f) {
             f.put(3, 0, Bomb, 2);
             f.hit(3, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(7, 7);
        goals().isUpMonsterGame = true;
        goals().upMonsterCollected = {0, 2};
        f.put(3, 1, Monster, 1);
        c.act(f);
        f.h.stepSeconds(3);
        EXPECT_EQ(goals().upMonsterCollected[1], 1);
        EXPECT_EQ(collectedCount(f), 1);
        EXPECT_TRUE(goals().upMonsterList.empty());
    }
}

// Only the goal model's own removal of a monster that reached its cell goes
// uncounted: a monster the player destroys there is collected like any other.
TEST(ClimbingMonster, DestroyedOnItsGoalCellByThePlayerIsCollected) {
    Fixture f(7, 7);
    goals().isUpMonsterGame = true;
    goals().upMonsterCollected = {0, 2};
    goals().upMonsterGoal = {{3, 1}};
    f.put(3, 1, Monster, 1);
    f.hit(3, 1);
    EXPECT_EQ(goals().upMonsterCollected[1], 1);
    EXPECT_FALSE(goals().isGameOver);
}

// The colour bomb's striped combination re-dresses pieces of the partner's
// colour, monsters too: what stands on the goal cell then is a striped piece.
TEST(ClimbingMonster, OneReDressedAsAnotherKindIsNoMonsterAtItsGoal) {
    Fixture f(7, 7);
    goals().isUpMonsterGame = true;
    goals().upMonsterCollected = {0, 2};
    goals().upMonsterGoal = {{3, 1}};
    f.put(3, 2, Monster, 1);
    f.cell(3, 2)->convertToSpecialNoDestroy(f.gm->pieceTypes[Horizontal], 1);
    f.gm->mergePieces(3, 2, 3, 1); // and it is moved onto the goal cell
    f.h.stepSeconds(2.5);
    EXPECT_FALSE(goals().isGameOver);
    EXPECT_EQ(f.kindAt(3, 1), "HorizontalPiece");
}

} // namespace

// Lollipops: whatever reaches one collects it exactly once.
#include <functional>

#include <gtest/gtest.h>

#include "tests/kinds/GoalPieceSupport.hpp"

using namespace kinds_tests;

namespace {

// One way of reaching the lollipop. The test body runs act on a fresh 7 x 7 board, once with the
// lollipop goal on and once with it off, so act must not carry state from one call to the next.
struct Reach {
    const char* name;
    std::function<void(Fixture&)> act; // the lollipop stands at (4, 3)
};

// GoogleTest finds this by argument lookup and prints the name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const Reach& r, std::ostream* os) { *os << r.name; }

std::vector<Reach> reaches() {
    return {
        {"TwoCellsOfOneMatchBesideIt", [](Fixture& f) {
             // No frame passes between the two splashes, so the second arrives at once after the
             // first has collected. It must not count again.
             f.cell(4, 3)->SplashDamage();
             f.cell(4, 3)->SplashDamage();
         }},
        {"ARunMadeBesideIt", [](Fixture& f) {
             // The fixture leaves the game pending, and this case needs play running for the swap
             // to be matched.
             startPlay(f);
             f.put(2, 4, Normal, 0);
             f.put(3, 4, Normal, 0);
             // The third piece of colour 0 waits one row up. The swap brings it down to (4, 4),
             // which completes (2..4, 4), and the end of that run lies right beside the lollipop.
             f.put(4, 5, Normal, 0);
             f.put(4, 4, Normal, 2);
             f.swap({4, 5}, {4, 4});
         }},
        {"ADestroyReachingItsCell", [](Fixture& f) { f.hit(4, 3); }},
        {"AStripedSweep", [](Fixture& f) {
             f.put(0, 3, Horizontal, 1);
             f.hit(0, 3);
         }},
        {"ABombBesideIt", [](Fixture& f) {
             f.put(3, 3, Bomb, 1);
             f.hit(3, 3);
         }},
        {"ASixMatchWave", [](Fixture& f) {
             // The Six gets colour slot 0, the same slot the lollipop is put down with.
             f.put(1, 1, Six, 0);
             f.hit(1, 1);
         }},
        {"AStripedPairCrossingIt", [](Fixture& f) {
             f.put(4, 1, Horizontal, 1);
             // The pair meets at (4, 1), in the lollipop's column, so the vertical half of the
             // combination is what has to reach (4, 3).
             f.put(5, 1, Vertical, 1);
             f.swap({5, 1}, {4, 1});
         }},
    };
}

class LollipopReached : public ::testing::TestWithParam<Reach> {};

TEST_P(LollipopReached, CountsOnceAndLeaves) {
    for (bool lollipopLevel : {true, false}) {
        Fixture f(7, 7);
        // The need falls from 3 to 2 with the flag on or off. Only the collected count depends on
        // it.
        goals().isLollipopGame = lollipopLevel;
        goals().lollipopNeed = 3;
        f.put(4, 3, Lollipop, 0);
        // Taken after the lollipop is placed and before the act, so a lower figure afterwards
        // shows that piece objects really left the holder.
        const int shown = f.shownPieceObjects();
        GetParam().act(f);
        f.h.stepSeconds(4);
        SCOPED_TRACE(lollipopLevel ? "lollipop level" : "other level");
        EXPECT_EQ(goals().lollipopNeed, 2);
        EXPECT_EQ(collectedCount(f), lollipopLevel ? 1 : 0);
        // The cell is tested for its kind and not for being empty, because a case that starts play
        // may have moved another piece into it.
        EXPECT_NE(f.kindAt(4, 3), "LollipopPiece");
        EXPECT_LT(f.shownPieceObjects(), shown) << "the lollipop's object stays on the board";
    }
}

// The names become part of the test names, which may hold only letters, digits and underscores, so
// keep spaces out of the table.
INSTANTIATE_TEST_SUITE_P(Lollipops, LollipopReached, ::testing::ValuesIn(reaches()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WrappedLollipop, FirstHitUnwrapsSecondCollects) {
    Fixture f(7, 7);
    goals().isLollipopGame = true;
    goals().lollipopNeed = 2;
    f.put(4, 3, Wrapped, 0);
    f.hit(4, 3);
    f.h.stepSeconds(0.2);
    EXPECT_EQ(f.kindAt(4, 3), "LollipopPiece");
    EXPECT_EQ(goals().lollipopNeed, 2);
    f.hit(4, 3);
    EXPECT_EQ(f.kindAt(4, 3), "-");
    EXPECT_EQ(goals().lollipopNeed, 1);
    EXPECT_EQ(collectedCount(f), 1);
}

TEST(WrappedLollipop, TwoSplashesOfOneMatchUnwrapAndCollect) {
    Fixture f(7, 7);
    goals().lollipopNeed = 1;
    // The level is not marked as a lollipop game here, yet the need still has to drop to 0.
    f.put(4, 3, Wrapped, 0);
    f.cell(4, 3)->SplashDamage();
    f.cell(4, 3)->SplashDamage();
    EXPECT_EQ(f.kindAt(4, 3), "-");
    EXPECT_EQ(goals().lollipopNeed, 0);
}

TEST(WrappedLollipop, AStripedPassLeavesAPlainLollipopASecondCollectsIt) {
    Fixture f(7, 7);
    goals().lollipopNeed = 1;
    f.put(4, 3, Wrapped, 0);
    f.put(0, 3, Horizontal, 1);
    f.hit(0, 3);
    f.h.stepSeconds(2);
    EXPECT_EQ(f.kindAt(4, 3), "LollipopPiece");
    // A new striped piece comes from the other end of the row, since the first one was used up by
    // its own sweep.
    f.put(6, 3, Horizontal, 2);
    f.hit(6, 3);
    f.h.stepSeconds(2);
    EXPECT_EQ(f.kindAt(4, 3), "-");
    EXPECT_EQ(goals().lollipopNeed, 0);
}

TEST(Lollipop, NeverJoinsARunOfBlue) {
    Fixture f(7, 7);
    // Slot 0 is also the run's colour, and (4, 3) is quiet colour 0 as well, since (4 + 6) % 5 =
    // 0. Only the lollipop's refusal to match keeps row 3 from holding a run through (2, 3).
    f.put(3, 3, Lollipop, 0);
    f.put(1, 3, Normal, 0);
    f.put(2, 3, Normal, 0);
    EXPECT_TRUE(f.gm->pieceTypes[size_t(Normal)]->checkPattern(2, 3, 0)) << "a lollipop completed a blue run";
    EXPECT_EQ(f.kindAt(3, 3), "LollipopPiece");
}

} // namespace

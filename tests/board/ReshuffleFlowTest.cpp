// A running board that settles without a move is reshuffled, once at a
// time, until it has one; the reshuffle never changes which pieces there are.
#include <gtest/gtest.h>

#include "level/WinningConditions.hpp"
#include "tests/kinds/KindsTestSupport.hpp"

using namespace kinds_tests;

namespace {

const char* const kReshuffleLine = "No move left on the board: reshuffling";

// Steps until the log holds `count` reshuffles; the seconds it took.
double stepUntilReshuffles(Fixture& f, int count, double limit) {
    double t = 0;
    while (f.h.log().count(kReshuffleLine) < count && t < limit) {
        f.h.step();
        t += f.h.frameSeconds();
    }
    return t;
}

} // namespace

TEST(ReshuffleFlow, OneAtATimeKeepingThePiecesUntilTheBoardHasAMove) {
    Fixture f(6, 6);
    // Specials next to each other or to a colour bomb would be moves, and so would
    // specials beside pieces of their colour; these, of a colour no other piece has, are not.
    f.put(1, 4, Horizontal, 5);
    f.put(4, 1, Bomb, 5);
    ASSERT_FALSE(f.hasMove());
    game::WinningConditions::running->startThisGame();

    for (int round = 1; round <= 6 && !f.hasMove(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto before = f.census();
        ASSERT_LT(stepUntilReshuffles(f, round, 3.0), 3.0) << "a settled board without a move is reshuffled";
        f.h.stepSeconds(4.35);
        EXPECT_EQ(f.h.log().count(kReshuffleLine), round) << "no second reshuffle before the first has ended";
        EXPECT_EQ(f.census(), before) << "the same pieces, only moved";
        f.h.stepSeconds(0.3);
        // Lines the exchange made are matched now; let the board settle.
        for (int i = 0; i < 600 && !f.gm->boardIsSettled(); ++i) f.h.step();
        f.h.stepSeconds(0.5);
    }
    EXPECT_TRUE(f.hasMove());
    EXPECT_TRUE(f.emptyCells().empty());
    EXPECT_EQ(f.shownPieceObjects(), 36);
}

// The no-move reshuffle, the refresh booster's exchange and the plain reset.
#include <gtest/gtest.h>

#include "board/PieceTracker.hpp"
#include "board/Reshuffle.hpp"
#include "game_harness/KindNumbers.hpp"
#include "tests/kinds/KindsTestSupport.hpp"

using namespace kinds_tests;
using game::PairShuffle;

namespace {

const int kLock = testing_support::panelKind("LockedPanel");

// Starts from a blank level and puts a lock of strength 1 on each listed cell, writing the kind
// and the strength at the same index of their two arrays.
nlohmann::json lockedLevel(int w, int h, const std::vector<Cell>& locks) {
    nlohmann::json level = board_tests::blankLevel(w, h);
    for (const Cell& c : locks) {
        level["layout"]["panelArray"][board_tests::cellIndex(level, c.first, c.second)] = kLock;
        level["layout"]["pStrength"][board_tests::cellIndex(level, c.first, c.second)] = 1;
    }
    return level;
}

// Needs a board of at least 7 by 7, because it uses cell 6,6. Two of these pieces take no part in
// an exchange, the Six and the one with slot 7, so an unlocked 7 by 7 board keeps 47 eligible
// cells.
void placeSpecials(Fixture& f) {
    f.put(1, 1, Horizontal, 2);
    f.put(2, 4, Vertical, 3);
    f.put(5, 2, Bomb, 1);
    f.put(4, 5, Five, 0);
    f.put(6, 6, Six, 0);
    f.put(0, 6, Normal, 7); // a hatched piece refuses a new dress
}

// Piece-looking objects outside the piece holder: the reshuffle's flying copies.
int strayCopies(testing_support::Harness& h) {
    // Only root objects are looked at, so pieces parented under the holder are not counted.
    int n = 0;
    for (engine::SceneObject* o : h.engine().rootObjects())
        if (o->getComponent<game::PieceTracker>()) ++n;
    return n;
}

} // namespace

TEST(NoMoveReshuffle, MovesPiecesWithoutMakingOrLosingAny) {
    Fixture f(7, 7, 0, lockedLevel(7, 7, {{3, 3}}));
    placeSpecials(f);
    const auto before = f.census();
    // The census covers the board as a whole and would not show a locked piece swapped for
    // another, so the kind and slot of this cell are remembered separately.
    const std::string lockedKind = f.kindAt(3, 3);
    const int lockedSlot = f.cell(3, 3)->piece()->slotNum;

    f.gm->isCheckingPossibleMoves = true; // as the move search leaves it
    f.gm->resetBoardAndPosition();
    // Longer than the whole sequence, which the phase test below follows to its end within 4.75 s.
    f.h.stepSeconds(5);
    EXPECT_EQ(f.census(), before);
    EXPECT_EQ(f.kindAt(6, 6), "SpecialSix") << "a six-match piece never moves";
    EXPECT_EQ(f.cell(0, 6)->piece()->slotNum, 7);
    EXPECT_EQ(f.kindAt(3, 3), lockedKind) << "nor does a piece under a lock";
    EXPECT_EQ(f.cell(3, 3)->piece()->slotNum, lockedSlot);
    EXPECT_EQ(f.shownPieceObjects(), 7 * 7);
    EXPECT_EQ(strayCopies(f.h), 0) << "every flying copy was removed";
    EXPECT_FALSE(f.gm->isCheckingPossibleMoves);
}

// The steps add up, so the checks fall at 0.35, 0.45, 1.45, 4.45, 4.55 and 4.75 s after the call.
// Changing one step shifts every later check.
TEST(NoMoveReshuffle, PhasesHideExchangeReleaseAndEnd) {
    Fixture f(7, 7);
    f.gm->resetBoardAndPosition();
    f.h.stepSeconds(0.35);
    EXPECT_EQ(strayCopies(f.h), 0);
    EXPECT_EQ(f.shownPieceObjects(), 49) << "the announcement plays first";
    f.h.stepSeconds(0.1);
    EXPECT_EQ(f.shownPieceObjects(), 0) << "from 0.4 s the pieces are in the jar";
    EXPECT_EQ(strayCopies(f.h), 49) << "one copy of each flies";
    f.h.stepSeconds(1.0); // 1.45 s
    int held = 0;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y)
            if (f.cell(x, y)->isFalling) {
                ++held;
                EXPECT_FALSE(f.cell(x, y)->isActive);
            }
    // A third of 49, rounded down, is 16 pairs, so 32 cells are held and the other 17 are not.
    EXPECT_EQ(held, 2 * (49 / 3)) << "16 pairs exchanged and held";
    f.h.stepSeconds(3.0); // 4.45 s
    // Some copies may still be in flight at this moment, so the full count of 49 is checked only
    // after the release.
    EXPECT_GT(f.shownPieceObjects(), 0) << "copies landing show their pieces";
    f.h.stepSeconds(0.1); // 4.55 s
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y) {
            EXPECT_FALSE(f.cell(x, y)->isFalling);
            EXPECT_TRUE(f.cell(x, y)->isActive) << "the next match pass looks at every cell";
        }
    f.h.stepSeconds(0.2);
    EXPECT_EQ(f.shownPieceObjects(), 49);
}

TEST(NoMoveReshuffle, IsRepeatedUntilTheBoardHasAMove) {
    Fixture f(6, 6);
    f.put(2, 2, Bomb, 1);
    const auto before = f.census();
    // With a move already on the board the loop below would never run, and the test would pass
    // without a single reshuffle.
    ASSERT_FALSE(f.hasMove());
    int rounds = 0;
    // The limit of ten rounds turns a board that never gains a move into a failed check instead of
    // an endless loop.
    while (!f.hasMove() && rounds < 10) {
        f.gm->resetBoardAndPosition();
        f.h.stepSeconds(5);
        EXPECT_EQ(f.census(), before) << "after round " << rounds;
        ++rounds;
    }
    EXPECT_TRUE(f.hasMove()) << "after " << rounds << " reshuffles";
}

TEST(PairShuffleDraw, TakesAThirdOfTheEligibleCellsInDistinctPairs) {
    // 16 cells, 6 under locks: 10 eligible, so 3 pairs and 4 untouched.
    Fixture f(4, 4, 0, lockedLevel(4, 4, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}}));
    ASSERT_EQ(PairShuffle::countEligible(*f.gm, PairShuffle::Cells::BasicOrShaded), 10);
    // Nothing is exchanged between rounds, so all twenty draws choose from the same ten cells.
    for (int round = 0; round < 20; ++round) {
        const auto pairs = PairShuffle::drawPairs(*f.gm, PairShuffle::Cells::BasicOnly);
        ASSERT_EQ(pairs.size(), 3u);
        CellSet used;
        for (const auto& p : pairs)
            for (game::Board* b : {p.first, p.second}) {
                EXPECT_TRUE(PairShuffle::isEligible(b, PairShuffle::Cells::BasicOnly));
                used.insert({b->x(), b->y()});
            }
        // Three pairs name six cells. The set drops repeats, so a cell drawn twice would leave
        // fewer than six.
        EXPECT_EQ(used.size(), 6u);
    }
}

// Three separate grounds for refusal, one per cell: slot 7, the Six kind, and a piece already
// marked for destruction. The Five placed afterwards shows that being special does not by itself
// rule a piece out.
TEST(PairShuffleDraw, LeavesOutPiecesThatWouldRefuseANewDress) {
    Fixture f(4, 4);
    f.put(0, 0, Normal, 7);
    f.put(1, 0, Six, 0);
    f.cell(2, 0)->piece()->markedForDestroy = true;
    for (Cell c : {Cell{0, 0}, Cell{1, 0}, Cell{2, 0}})
        EXPECT_FALSE(PairShuffle::isEligible(f.cell(c.first, c.second), PairShuffle::Cells::BasicOrShaded));
    f.put(3, 0, Five, 0);
    EXPECT_TRUE(PairShuffle::isEligible(f.cell(3, 0), PairShuffle::Cells::BasicOrShaded));
}

TEST(NoMoveReshuffle, WithTwoEligibleCellsExchangesNothingAndStillEnds) {
    std::vector<Cell> locks;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            if (!(y == 3 && x < 2)) locks.push_back({x, y});
    Fixture f(4, 4, 0, lockedLevel(4, 4, locks));
    // Kept per cell, because a census would stay equal even if the two free pieces had changed
    // places.
    std::map<Cell, std::pair<std::string, int>> looks;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) looks[{x, y}] = {f.kindAt(x, y), f.cell(x, y)->piece()->slotNum};
    f.gm->isCheckingPossibleMoves = true;
    f.gm->resetBoardAndPosition();
    f.h.stepSeconds(5);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) EXPECT_EQ((std::pair{f.kindAt(x, y), f.cell(x, y)->piece()->slotNum}), (looks[{x, y}]));
    EXPECT_FALSE(f.gm->isCheckingPossibleMoves);
    EXPECT_EQ(f.shownPieceObjects(), 16);
}

TEST(BoosterRefresh, ExchangesInHalfASecondAndLeavesTheCellsActive) {
    Fixture f(7, 7);
    placeSpecials(f);
    const auto before = f.census();
    f.gm->isCheckingPossibleMoves = true;
    f.gm->property_refresh();
    // Checked before any time is stepped, so the call itself has to clear the flag, unlike the
    // no-move reshuffle, which is only checked after its run.
    EXPECT_FALSE(f.gm->isCheckingPossibleMoves) << "cleared at once";
    f.h.stepSeconds(0.6);
    EXPECT_EQ(f.census(), before);
    int active = 0;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y) {
            game::Board* b = f.cell(x, y);
            if (b->isActive) ++active;
            EXPECT_FALSE(b->isFalling);
            // The piece objects must be back at their cells' x by now, not still on their way.
            EXPECT_NEAR(b->piece()->thisPiece->transform().position().x, b->position.x, 1e-4);
        }
    // Of the 47 eligible cells a third, rounded down, gives 15 pairs, so at least 30 cells are
    // active. Dividing first matters, since 2 * 47 / 3 would give 31. Other cells may be active
    // too, hence no exact count.
    EXPECT_GE(active, 2 * (47 / 3)) << "the exchanged cells go to the next match pass";
    EXPECT_FALSE(f.gm->DotCheckBoard);
}

// Unlike the reshuffles, this does not keep the census: the bomb and the Five placed here end up
// as normal pieces.
TEST(PlainReset, GivesEveryFillableCellANewNormalPiece) {
    Fixture f(5, 5);
    f.put(1, 1, Bomb, 2);
    f.put(3, 3, Five, 0);
    f.gm->refresh();
    // Stops 0.1 s short of the delay, when the old bomb must still be there. The next step of 0.2
    // s passes the delay by 0.1 s.
    f.h.stepSeconds(f.gm->noMoreMoveResetTime - 0.1);
    EXPECT_EQ(f.kindAt(1, 1), "BombPiece");
    f.h.stepSeconds(0.2);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            EXPECT_EQ(f.kindAt(x, y), "NormalPiece");
            // The new slot must be one of the level's active types, which are numbered from zero,
            // so it stays below their count.
            EXPECT_LT(f.cell(x, y)->piece()->slotNum, f.gm->NumOfActiveType);
        }
    EXPECT_EQ(f.shownPieceObjects(), 25);
}

// The guided levels of the obstacle pieces (and of the strawberries) played through their taught
// swaps: each swap is taken, clears the run it teaches, and does to the
// obstacle what its text promises.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

#include "game_harness/KindNumbers.hpp"
#include "kinds/pieces/CountDownBoom.hpp"
#include "level/WinningConditions.hpp"
#include "tests/board/PlaySupport.hpp"
#include "tutorial/GuideTypeData.hpp"

using namespace board_tests;
using game::GameManager;

namespace {

using Cell = std::pair<int, int>;
game::WinningConditions& goals() { return *game::WinningConditions::running; }

struct Step {
    int level, step;
    std::set<Cell> run;
    std::function<void(GameManager*)> check; // what the obstacle shows afterwards
};

std::string kindAt(GameManager* gm, int x, int y) {
    game::Board* b = gm->board(x, y);
    return b->isFilled() ? b->pd()->kindClass() : "-";
}

int bombMoves(GameManager* gm, int x, int y) {
    auto* k = dynamic_cast<game::CountDownBoom*>(gm->pieceTypes[size_t(testing_support::pieceKind("CountDownBoom"))]);
    return k ? k->movesLeft(gm->board(x, y)) : -1;
}

const std::vector<Step>& steps() {
    static const std::vector<Step> table = {
        {15, 1, {{3, 1}, {3, 2}, {3, 3}},
         [](GameManager* gm) {
             int inColumn = 0; // a cascade may have let it drop, never sideways
             for (int y = 1; y < gm->boardHeight; ++y) inColumn += kindAt(gm, 1, y) == "TreasurePiece";
             // The level asks for three creams, one at a time: the first
             // stands in the column or is collected.
             EXPECT_EQ(inColumn + 3 - goals().spawnTreasuerType[1], 1);
         }},
        {15, 2, {{3, 2}, {4, 2}, {5, 2}}, nullptr},
        {23, 1, {{5, 4}, {6, 4}, {7, 4}},
         [](GameManager* gm) {
             EXPECT_EQ(kindAt(gm, 4, 2), "MoveUpMonster") << "the monster did not climb after the move";
         }},
        {23, 3, {{4, 2}, {4, 3}, {4, 4}},
         [](GameManager*) {
             // The taught run collects the monster (of the eight the level
             // asks for); the cascade after it may also collect one the
             // refill brought meanwhile.
             EXPECT_LE(goals().upMonsterCollected[3], 7);
             EXPECT_FALSE(goals().isGameOver);
         }},
        {27, 1, {{4, 5}, {5, 5}, {6, 5}},
         [](GameManager* gm) {
             for (int x : {4, 5, 6}) EXPECT_NE(kindAt(gm, x, 4), "LollipopPiece") << "the lollipop at " << x << ",4";
             // The level needs all its seven lollipops (five plain, two
             // wrapped): the cascade may collect more than the taught three,
             // but each one once.
             int left = 0;
             for (game::Board* b : gm->cells()) left += kindAt(gm, b->x(), b->y()).rfind("LollipopPiece", 0) == 0;
             EXPECT_LE(goals().lollipopNeed, 4);
             EXPECT_EQ(goals().lollipopNeed, left);
         }},
        {34, 0, {{4, 4}, {5, 4}, {6, 4}},
         [](GameManager* gm) {
             game::Board* b = gm->board(5, 4);
             ASSERT_TRUE(b->isFilled());
             EXPECT_EQ(b->piece()->slotNum, 7) << "the strawberries left a bottle of sauce in the swapped cell";
         }},
        {34, 1, {{5, 1}, {5, 2}, {5, 3}},
         [](GameManager* gm) {
             for (int y = 1; y <= 3; ++y) {
                 game::Board* b = gm->board(5, y);
                 EXPECT_TRUE(!b->isFilled() || b->piece()->slotNum != 7) << "the sauce was collected at y " << y;
             }
         }},
        {62, 0, {{3, 5}, {4, 5}, {5, 5}}, [](GameManager* gm) { EXPECT_EQ(bombMoves(gm, 5, 1), 9); }},
        {62, 1, {{5, 1}, {5, 2}, {5, 3}},
         [](GameManager* gm) {
             EXPECT_NE(kindAt(gm, 5, 1), "CountDownBoom");
             EXPECT_FALSE(goals().isGameOver);
         }},
    };
    return table;
}

TEST(GuidedObstacleLevels, EverySwapStepHasItsExpectation) {
    for (int n : {15, 23, 27, 34, 62}) {
        const int count = game::GuideTypeData::guidegamelnewplay_num[size_t(n - 1)];
        for (int s = 0; s < count; ++s) {
            const auto& pair = game::GuideTypeData::guidegamelnewplay_exchangepoint[size_t(n - 1)][size_t(s)];
            if (pair[0][0] < 0) continue; // a step that only shows
            const bool known = std::any_of(steps().begin(), steps().end(), [&](const Step& e) { return e.level == n && e.step == s; });
            EXPECT_TRUE(known) << "level " << n << " step " << s;
        }
    }
}

// Refills are random: the steps must hold whatever the seed draws.
class GuidedObstacleLevel : public ::testing::TestWithParam<int> {};

TEST_P(GuidedObstacleLevel, TaughtSwapsDoWhatTheirTextsPromise) {
    const int n = GetParam();
    for (unsigned seed : {1u, 7u, 99u}) {
        SCOPED_TRACE("level " + std::to_string(n) + " seed " + std::to_string(seed));
        testing_support::Harness h(seed);
        GameManager* gm = startShippedLevel(h, n);
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(settle(h, gm));
        for (const Step& e : steps()) {
            if (e.level != n) continue;
            SCOPED_TRACE("step " + std::to_string(e.step));
            const int movesBefore = gm->moves;
            const auto scored = playTaughtSwap(h, gm, n, e.step, 1.5); // with the after-move turns
            ASSERT_FALSE(scored.empty()) << "nothing scored, or the board did not settle";
            EXPECT_EQ(gm->moves, movesBefore + 1) << "the taught swap is taken, not swapped back";
            for (const Cell& c : e.run) EXPECT_TRUE(scored.count(c)) << "run cell " << c.first << "," << c.second;
            if (e.check) e.check(gm);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, GuidedObstacleLevel, ::testing::Values(15, 23, 27, 34, 62),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace

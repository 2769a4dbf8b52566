// The guided levels played through their taught swaps, in order: each swap
// must be taken and clear the run it teaches, and the special piece a step
// builds on must stand where the next step expects it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "board/PieceDefinition.hpp"
#include "game_harness/Tutorials.hpp"
#include "board/BoardRelay.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "tests/board/PlaySupport.hpp"
#include "tutorial/GuideTypeData.hpp"

using namespace board_tests;
using game::GameManager;

namespace {

using Cell = std::pair<int, int>;

struct Special {
    Cell at;
    const char* kind;
    int slot;
};

struct StepExpectation {
    int level;
    int step;
    std::set<Cell> run;          // cleared by the taught swap itself
    std::optional<Special> made; // where the step's special stands once settled
};

constexpr int kBlue = 0, kGreen = 2, kRed = 3, kBrown = 4;

// The second step of levels 2, 3 and 4 moves the special of the first into a
// run of its colour, which clears and fires it, while the piece it trades
// places with completes a run of its own.
const std::vector<StepExpectation>& expectations() {
    static const std::vector<StepExpectation> table = {
        {1, 0, {{2, 2}, {3, 2}, {4, 2}}, std::nullopt},
        {1, 1, {{6, 4}, {6, 5}, {6, 6}}, std::nullopt},
        {2, 0, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}, Special{{3, 5}, "VerticalPiece", kGreen}},
        {2, 1, {{2, 4}, {2, 5}, {2, 6}, {3, 3}, {3, 4}, {3, 5}}, std::nullopt},
        {3, 0, {{4, 2}, {4, 4}, {4, 5}}, Special{{4, 2}, "HorizontalPiece", kRed}},
        {3, 1, {{5, 2}, {6, 2}, {7, 2}, {2, 2}, {3, 2}, {4, 2}}, std::nullopt},
        {4, 0, {{7, 5}, {8, 5}, {6, 6}, {6, 7}}, Special{{6, 5}, "BombPiece", kBrown}},
        {4, 1, {{6, 2}, {6, 3}, {6, 4}, {4, 5}, {5, 5}, {6, 5}}, std::nullopt},
        {7, 0, {{3, 6}, {4, 6}, {6, 6}, {7, 6}}, Special{{5, 6}, "SpecialFive", kBlue}},
        {7, 1, {}, std::nullopt}, // the colour bomb fires with the yellow beside it
        {9, 0, {{5, 3}, {6, 3}, {7, 3}}, std::nullopt},
        {10, 0, {{5, 4}, {5, 5}, {6, 3}, {7, 3}}, Special{{5, 3}, "BombPiece", kGreen}},
        {10, 1, {}, std::nullopt}, // the bomb and the striped candy fire together
    };
    return table;
}

// The guided levels laid out so far.
const std::vector<int>& guidedLevels() {
    static const std::vector<int> levels = {1, 2, 3, 4, 7, 9, 10};
    return levels;
}

} // namespace

TEST(GuidedLayout, EveryStepTableHasItsExpectation) {
    for (int n : guidedLevels()) {
        const int steps = game::GuideTypeData::guidegamelnewplay_num[size_t(n - 1)];
        EXPECT_GE(steps, 1) << "level " << n;
        for (int s = 0; s < steps; ++s) {
            if (game::GuideTypeData::guidegamelnewplay_exchangepoint[size_t(n - 1)][size_t(s)][0][0] < 0) continue;
            const bool known = std::any_of(expectations().begin(), expectations().end(),
                                           [&](const StepExpectation& e) { return e.level == n && e.step == s; });
            EXPECT_TRUE(known) << "level " << n << " step " << s;
        }
    }
}

// Refills are random: the steps must hold whatever the seed draws.
TEST(GuidedLayout, TaughtSwapsMakeTheirRunsAndSpecialsInOrder) {
    for (int n : guidedLevels()) {
        for (unsigned seed : {1u, 7u, 99u}) {
            SCOPED_TRACE("level " + std::to_string(n) + " seed " + std::to_string(seed));
            testing_support::Harness h(seed);
            GameManager* gm = startShippedLevel(h, n);
            ASSERT_NE(gm, nullptr);
            ASSERT_TRUE(settle(h, gm));
            std::set<Cell> scored;
            game::BoardRelay::dlgOnScoreIssue.push_back([&](int num, int x, int y) {
                scored.insert({x, y});
                return num;
            });
            for (const StepExpectation& e : expectations()) {
                if (e.level != n) continue;
                SCOPED_TRACE("step " + std::to_string(e.step));
                const auto& pair = game::GuideTypeData::guidegamelnewplay_exchangepoint[size_t(n - 1)][size_t(e.step)];
                scored.clear();
                const int movesBefore = gm->moves;
                gm->draggedFromHere({pair[0][0], pair[0][1]}, {pair[1][0], pair[1][1]});
                h.stepSeconds(gm->gemSwitchSpeed + 0.1);
                ASSERT_TRUE(settle(h, gm, 60)); // two specials fired together can cascade for a while
                EXPECT_EQ(gm->moves, movesBefore + 1) << "the taught swap is taken, not swapped back";
                for (const Cell& c : e.run) EXPECT_TRUE(scored.count(c)) << "run cell " << c.first << "," << c.second;
                if (!e.made) continue;
                game::Board* b = gm->board(e.made->at.first, e.made->at.second);
                ASSERT_TRUE(b && b->isFilled());
                EXPECT_EQ(b->pd()->kindClass(), e.made->kind);
                EXPECT_EQ(b->piece()->slotNum, e.made->slot);
            }
        }
    }
}

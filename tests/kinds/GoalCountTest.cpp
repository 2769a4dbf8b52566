// What a special counts towards the level's goals when it leaves the board.
#include <functional>

#include <gtest/gtest.h>

#include "level/GameUIManager.hpp"
#include "level/WinningConditions.hpp"
#include "tests/kinds/KindsTestSupport.hpp"

using namespace kinds_tests;

namespace {

// One goal scenario: goals switches on what the level collects, act makes the special leave the
// board, and collected is the expected rise of the goal counter.
struct GoalCase {
    const char* name;
    std::function<void(game::WinningConditions&, game::GameManager&)> goals;
    std::function<void(Fixture&)> act;
    int collected;
};

void PrintTo(const GoalCase& c, std::ostream* os) { *os << c.name; }

// Takes the piece off without firing it, as a combination's own pieces go.
void removeQuietly(Fixture& f, int x, int y) { f.gm->destroyInTimeMarked(x, y, 0, 0); }

// The table covers specials leaving by a swap, by a hit and by a quiet removal. The lambdas take
// auto& because std::function already fixes their parameter types.
std::vector<GoalCase> goalCases() {
    return {
        {"BothPiecesOfAStripedPairCountForTheStripedGoal", [](auto& wc, auto&) { wc.isCollectSpecialHV = true; },
         [](Fixture& f) {
             f.put(3, 3, Horizontal, 1);
             f.put(4, 3, Vertical, 1);
             f.swap({3, 3}, {4, 3});
         },
         2},
        {"EachBombOfAPairCountsWhenItLeaves", [](auto& wc, auto&) { wc.isCollectSpecialBoom = true; },
         [](Fixture& f) {
             f.put(3, 3, Bomb, 1);
             f.put(3, 4, Bomb, 1);
             f.swap({3, 3}, {3, 4});
         },
         2},
        {"AColourBombSetOffCountsOnce", [](auto& wc, auto&) { wc.isCollectSpecialRainbow = true; },
         [](Fixture& f) {
             f.put(3, 3, Five, 0);
             f.hit(3, 3);
         },
         1},
        {"AStripedPieceCountsItsColourOncePerGoalEntry",
         [](auto& wc, auto& gm) {
             wc.isGetTypesGame = true;
             // Colour 1 is listed twice and the piece has colour 1, so a single removal counts 2;
             // the entry 4 adds nothing.
             gm.slotList = {1, 4, 1};
         },
         [](Fixture& f) {
             f.put(3, 3, Horizontal, 1);
             removeQuietly(f, 3, 3);
         },
         2},
        {"ABombCountsItsColour",
         [](auto& wc, auto& gm) {
             wc.isGetTypesGame = true;
             gm.slotList = {2};
         },
         [](Fixture& f) {
             f.put(3, 3, Bomb, 2);
             removeQuietly(f, 3, 3);
         },
         1},
        {"AColourBombNeverCountsForColourGoals",
         [](auto& wc, auto& gm) {
             wc.isGetTypesGame = true;
             // The colour bomb's slot is 0 as well, so a plain comparison of slots would count 2
             // here. The expected 0 shows that its slot is not taken for a colour.
             gm.slotList = {0, 0};
         },
         [](Fixture& f) {
             f.put(3, 3, Five, 0);
             removeQuietly(f, 3, 3);
         },
         0},
        {"ASixMatchPieceCountsForNothing",
         [](auto& wc, auto& gm) {
             // All four goal flags are on and slot 0 is listed, so the piece would show up in the
             // counter if it counted for any of these goals.
             wc.isGetTypesGame = wc.isCollectSpecialHV = wc.isCollectSpecialBoom = wc.isCollectSpecialRainbow = true;
             gm.slotList = {0};
         },
         [](Fixture& f) {
             f.put(3, 3, Six, 0);
             removeQuietly(f, 3, 3);
         },
         0},
    };
}

class SpecialGoals : public ::testing::TestWithParam<GoalCase> {};

// The goals are set on the running conditions after the fixture has built them, and before the
// special leaves. The counter is compared with its value just before the act, so only what the act
// causes is measured.
TEST_P(SpecialGoals, CountWhenTheyLeave) {
    const GoalCase& c = GetParam();
    Fixture f(7, 7);
    c.goals(*game::WinningConditions::running, *f.gm);
    const int before = f.gm->gum->typeCurrentCount;
    c.act(f);
    // Three seconds leave time for swaps, chained destroys and their counting to finish before the
    // counter is read.
    f.h.stepSeconds(3);
    EXPECT_EQ(f.gm->gum->typeCurrentCount - before, c.collected);
}

// Each case runs as its own test, named after its name field, so these names must be unique too.
INSTANTIATE_TEST_SUITE_P(Specials, SpecialGoals, ::testing::ValuesIn(goalCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

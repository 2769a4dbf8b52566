// Levels 2, 3 and 4 teach a special and then tell the player to match it with
// its colour: played as a new player plays them, by the two taught drags of an
// input script on the shipped level files, the second drag fires the special.
#include "tests/level/LevelTestSupport.hpp"

#include <cstdlib>
#include <set>
#include <sstream>

#include "game_harness/ScriptedInput.hpp"
#include "platform/core/Time.hpp"
#include "board/BoardRelay.hpp"
#include "tutorial/GuideManager.hpp"
#include "tutorial/GuideTypeData.hpp"
#include "tutorial/Guidedata.hpp"

using namespace level_tests;
using game::Guidedata;

namespace {

using Cell = std::pair<int, int>;

class TaughtSpecials : public LevelTest, public ::testing::WithParamInterface<int> {
protected:
    game::GuideManager* guide() { return gm() ? gm()->getComponent<game::GuideManager>() : nullptr; }
    bool stepShown(int step) {
        return guide() && shown(guide()->obj_bg) && shown(guide()->obj_thumb) && Guidedata::current_guide_level == step;
    }
    Cell taught(int level, int step, int which) {
        const auto& p = game::GuideTypeData::guidegamelnewplay_exchangepoint[size_t(level - 1)][size_t(step)][size_t(which)];
        return {p[0], p[1]};
    }
    // The taught drag of a step, as a person makes it.
    void drag(testing_support::ScriptedInput& input, int level, int step) {
        const Cell from = taught(level, step, 0), to = taught(level, step, 1);
        input.play(testing_support::dragLines(0, cellOnScreen(from.first, from.second), cellOnScreen(to.first, to.second)));
    }
};

} // namespace

TEST_P(TaughtSpecials, TheSecondTaughtDragFiresTheSpecialTheFirstMade) {
    const int level = GetParam();
    testing_support::UiInput screen(h());
    testing_support::ScriptedInput input(h());
    ASSERT_NE(openAndStart(level), nullptr);
    ASSERT_TRUE(stepUntil([&] { return stepShown(0); }, 3)) << "the first step is shown";

    drag(input, level, 0);
    ASSERT_EQ(gm()->moves, 1) << "the first taught drag is taken";
    ASSERT_TRUE(stepUntil([&] { return stepShown(1); }, 4)) << "the second step is shown";

    // The step's swap holds the special the first step made.
    const Cell a = taught(level, 1, 0), b = taught(level, 1, 1);
    game::Board* from = gm()->board(a.first, a.second);
    game::Board* to = gm()->board(b.first, b.second);
    ASSERT_TRUE(from->isFilled() && to->isFilled());
    game::Board* holder = from->pd()->isSpecial ? from : to;
    ASSERT_TRUE(holder->pd()->isSpecial) << "one of the taught cells holds the new special";
    const std::shared_ptr<game::GamePiece> special = holder->piece();
    const std::string kind = special->pd->kindClass();
    const int colour = special->slotNum;
    const Cell landing = holder == from ? b : a;
    const int colourLeft = wc()->remainingOf(1, colour);

    // Each cell scored, with the frame it scored in; the special's own cell
    // scores in the frame the run clears it.
    std::vector<std::pair<Cell, int64_t>> scores;
    game::BoardRelay::dlgOnScoreIssue.push_back([&](int num, int x, int y) {
        scores.push_back({{x, y}, engine::Time::frameCount()});
        return num;
    });
    drag(input, level, 1);
    h().stepSeconds(1);
    game::BoardRelay::dlgOnScoreIssue.pop_back();
    EXPECT_EQ(gm()->moves, 2) << "the second taught drag is taken";
    ASSERT_TRUE(!special->pd || special->markedForDestroy) << "the " << kind << " moved into the run of its colour fired";
    int64_t firedAt = -1;
    for (const auto& [c, frame] : scores)
        if (c == landing && firedAt < 0) firedAt = frame;
    ASSERT_GE(firedAt, 0) << "the run cleared the special's cell";
    // The power's own clearing (its sweep takes a moment to reach the edge),
    // before any refill can match again.
    std::set<Cell> scored;
    for (const auto& [c, frame] : scores)
        if (frame >= firedAt && double(frame - firedAt) * h().frameSeconds() < 0.6) scored.insert(c);

    // Its power reached cells that no run of the swap holds.
    int reach = 0;
    for (const Cell& c : scored) {
        const int dx = std::abs(c.first - landing.first), dy = std::abs(c.second - landing.second);
        if (kind == "VerticalPiece" && dx == 0 && dy >= 4) ++reach;
        if (kind == "HorizontalPiece" && dy == 0 && dx >= 4) ++reach;
        if (kind == "BombPiece" && dx == 1 && dy <= 1) ++reach;
    }
    EXPECT_GE(reach, 2) << kind << " at " << landing.first << "," << landing.second << " cleared only its run";

    ASSERT_TRUE(stepUntil([&] { return !special->pd; }, 3)) << "the special leaves the board";
    EXPECT_FALSE(special->thisPiece && special->thisPiece->activeInHierarchy()) << "and is no longer drawn";
    EXPECT_LE(wc()->remainingOf(1, colour), std::max(0, colourLeft - 3)) << "the special and the two of its run count for its colour";
}

INSTANTIATE_TEST_SUITE_P(Levels, TaughtSpecials, ::testing::Values(2, 3, 4),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

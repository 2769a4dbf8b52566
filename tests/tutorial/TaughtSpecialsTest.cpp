// Levels 2, 3 and 4 teach a special and then tell the player to match it with
// its colour: played as a new player plays them, by the two taught drags of an
// input script on the shipped level files, the second drag fires the special.
#include "tests/level/LevelTestSupport.hpp"

#include <cstdlib>
#include <set>
#include <sstream>

#include "app/InputScript.hpp"
#include "board/QelRelay.hpp"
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
    // The taught drag of a step as a person makes it: press on the hand's
    // first cell, move onto the second over 0.15 s, release.
    std::string dragScript(int level, int step) {
        const engine::Vec2 a = cellOnScreen(taught(level, step, 0).first, taught(level, step, 0).second);
        const engine::Vec2 b = cellOnScreen(taught(level, step, 1).first, taught(level, step, 1).second);
        std::ostringstream s;
        s << "0.00 press " << a.x << " " << a.y << "\n";
        for (int i = 1; i <= 5; ++i)
            s << 0.03 * i << " move " << a.x + (b.x - a.x) * i / 5 << " " << a.y + (b.y - a.y) * i / 5 << "\n";
        s << "0.20 release " << b.x << " " << b.y << "\n";
        return s.str();
    }
    // Plays the script frame by frame through the game's own input sink, then
    // keeps stepping until `until` or `seconds` from the script's start.
    template <class F>
    void play(const std::string& text, double seconds, F until) {
        std::string error;
        auto script = app::InputScript::parse(text, &error);
        ASSERT_TRUE(script) << error;
        app::EngineInputSink sink;
        for (double t = 0; t < seconds; t += h().frameSeconds()) {
            script->deliver(t, sink);
            h().step();
            if (script->finished() && until()) return;
        }
    }
};

} // namespace

TEST_P(TaughtSpecials, TheSecondTaughtDragFiresTheSpecialTheFirstMade) {
    const int level = GetParam();
    testing_support::UiInput input(h()); // the null draw back end and the screen the pointer maps onto
    ASSERT_NE(openAndStart(level), nullptr);
    ASSERT_TRUE(stepUntil([&] { return stepShown(0); }, 3)) << "the first step is shown";

    play(dragScript(level, 0), 4, [&] { return stepShown(1); });
    ASSERT_EQ(gm()->moves, 1) << "the first taught drag is taken";
    ASSERT_TRUE(stepShown(1)) << "the second step is shown";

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

    std::set<Cell> scored;
    bool capturing = true;
    game::QelRelay::dlgOnScoreIssue.push_back([&](int num, int x, int y) {
        if (capturing) scored.insert({x, y});
        return num;
    });
    double firedFor = -1;
    play(dragScript(level, 1), 4, [&] {
        const bool fired = !special->pd || special->markedForDestroy;
        if (fired && firedFor < 0) firedFor = 0;
        if (firedFor >= 0) firedFor += h().frameSeconds();
        capturing = firedFor < 0.4; // the power's own clearing, before any refill matches
        return firedFor >= 0.4;
    });
    game::QelRelay::dlgOnScoreIssue.pop_back();
    EXPECT_EQ(gm()->moves, 2) << "the second taught drag is taken";
    ASSERT_GE(firedFor, 0) << "the " << kind << " moved into the run of its colour fired";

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

#pragma once
// Boosters played through the level scene: the bottom bar's buttons, a drag
// from a button onto a cell, and what the board, the score and the store
// show afterwards.
#include "tests/level/LevelTestSupport.hpp"

#include "boosters/BoosterTags.hpp"

namespace booster_tests {

using level_tests::json;

// No run anywhere: every row and column repeats 1 2 3.
inline const std::vector<std::string> kCalm5 = {"12312", "23123", "31231", "12312", "23123"};
inline const std::vector<std::string> kCalm7 = {"1231231", "2312312", "3123123", "1231231", "2312312", "3123123", "1231231"};

inline json calmGoals() {
    return {{"isMaxMovesGame", true}, {"allowedMoves", 30}, {"isScoreGame", true}, {"scoreToReach", 100000},
            {"scoreMilestone2", 200000}, {"scoreMilestone3", 300000}};
}

inline std::string buttonPath(int tag) {
    return std::string("UI Root/HUD/BottomBar/") + game::BoosterTags::byTag(tag)->button;
}

class BoosterTest : public level_tests::LevelTest {
protected:
    // Opens a calm level of the given rows as level `number` and starts it.
    game::GameManager* play(int number, const std::vector<std::string>& rows, json gmValues = json::object()) {
        json level = level_tests::paintedLevel(number, rows, calmGoals());
        for (auto& [k, v] : gmValues.items()) level["gameManager"][k] = v;
        edit(level);
        addFixtureLevel(level);
        return openAndStart(number);
    }
    // A hook for a test to change the level file before it is written.
    std::function<void(json&)> edit = [](json&) {};

    void give(int tag, int n) { game::BoosterTags::add(tag, n); }
    static int count(int tag) { return game::BoosterTags::count(tag); }

    // Presses the booster's button, drags its icon onto cell (x, y) and lets go there.
    void fire(testing_support::UiInput& input, int tag, int x, int y) {
        input.press(input.widgetCentre(buttonPath(tag)));
        hover(input, x, y);
        input.release(cellOnScreen(x, y));
    }
    void hover(testing_support::UiInput& input, int x, int y) {
        const engine::Vec2 from = input.widgetCentre(buttonPath(1));
        const engine::Vec2 to = cellOnScreen(x, y);
        input.moveTo({(from.x + to.x) / 2, (from.y + to.y) / 2});
        input.moveTo(to);
    }
    std::string kindAt(int x, int y) {
        game::Board* b = gm()->board(x, y);
        return b && b->isFilled() ? b->pd()->kindClass() : "";
    }
};

} // namespace booster_tests

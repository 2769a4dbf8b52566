// The input script played beside the pointer helper: whichever of the two a
// test makes first, and whether the helper is still there, the script's
// events reach the board, each in the frame the script plays it.
#include "tests/level/LevelTestSupport.hpp"

#include <memory>
#include <optional>

#include "game_harness/ScriptedInput.hpp"
#include "platform/input/Input.hpp"

using namespace level_tests;

namespace {

// Three blues at the bottom-left once (2, 1) and (3, 1) change places.
const std::vector<std::string> kOneSwap = {"12121", "21212", "12121", "00102", "21212"};

} // namespace

TEST_F(LevelTest, AScriptedDragIsTakenWhateverPointerHelperTheTestAlsoUses) {
    struct Case {
        const char* name;
        bool scriptFirst;  // the scripted input is made before the pointer helper
        bool helperGone;   // the helper's scope ends before the script plays
    };
    const Case cases[] = {
        {"the pointer helper first", false, false},
        {"the pointer helper after the script's", true, false},
        {"a pointer helper gone before the script plays", false, true},
        {"a pointer helper made and gone after the script's", true, true},
    };
    const json goals = {{"isMaxMovesGame", true}, {"allowedMoves", 8}, {"isScoreGame", true}, {"scoreToReach", 100000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addFixtureLevel(level_tests::paintedLevel(7, kOneSwap, goals));
        ASSERT_NE(openAndStart(7), nullptr);
        std::optional<testing_support::ScriptedInput> script;
        std::optional<testing_support::UiInput> helper;
        if (c.scriptFirst) script.emplace(h());
        helper.emplace(h());
        if (!c.scriptFirst) script.emplace(h());
        if (c.helperGone) {
            helper.reset();
            h().step();
        }
        ASSERT_TRUE(script->play(testing_support::dragLines(0, cellOnScreen(2, 1), cellOnScreen(3, 1))));
        EXPECT_TRUE(engine::Input::getMouseButtonUp(0)) << "the release is taken by the frame that plays it";
        EXPECT_TRUE(stepUntil([&] { return gm()->moves == 1; }, 3)) << "the drag swaps the candies";
        EXPECT_EQ(text(gum()->moveleftLabel), "7");
        script.reset();
        helper.reset();
    }
}

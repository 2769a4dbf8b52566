// The combo praise when a combo ends, and a player move ending the combo.
#include <gtest/gtest.h>

#include "board/BoardRelay.hpp"
#include "level/GameUIManager.hpp"
#include "platform/core/Engine.hpp"
#include "tests/board/PlaySupport.hpp"

using namespace board_tests;
using game::GameManager;

namespace {

// Ends combos on a built level and looks for the praise among the root objects, where copiesNamed
// counts copies by name and leaves out those already being destroyed. The first test sets the
// combo and calls the relay itself, the second lets a player's move end it, and the third records
// what the combo text routine is started with. Each case has its own Harness, so praise left over
// from one can't be counted in the next.
int copiesNamed(testing_support::Harness& h, const std::string& name) {
    int n = 0;
    for (engine::SceneObject* o : h.engine().rootObjects())
        if (o->name() == name && !o->isDestroying()) ++n;
    return n;
}

const char* const kPraise[] = {"combo_nice", "combo_great", "combo_excellent", "combo_amazing"};

} // namespace

TEST(ComboPraise, ShowsAtFourSixEightAndTenOrMoreAndResetsTheCombo) {
    struct Case {
        int combo;
        const char* praise; // null: none
    };
    const Case cases[] = {{0, nullptr},          {3, nullptr},          {4, "combo_nice"},      {5, "combo_nice"},
                          {6, "combo_great"},    {7, "combo_great"},    {8, "combo_excellent"}, {9, "combo_excellent"},
                          {10, "combo_amazing"}, {25, "combo_amazing"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("combo " + std::to_string(c.combo));
        testing_support::Harness h;
        GameManager* gm = buildFixture(h, paintedLevel({"012", "340", "123"}), "praise");
        ASSERT_NE(gm, nullptr);
        int ends = 0;
        // Listeners are told once for each ended combo, also when it is too short for praise.
        game::BoardRelay::dlgOnComboEnd.push_back([&] { ++ends; });
        gm->currentCombo = c.combo;
        game::BoardRelay::onComboEnd();
        EXPECT_EQ(gm->currentCombo, 0);
        EXPECT_EQ(ends, 1);
        // All four names are checked, so a combo of 8 must show combo_excellent alone, though it
        // is past the thresholds of the two below it.
        for (const char* p : kPraise) EXPECT_EQ(copiesNamed(h, p), c.praise && std::string(c.praise) == p ? 1 : 0) << p;
    }
}

TEST(ComboPraise, PlayerMoveEndsTheRunningComboOnlyWhenMovingResetsCombo) {
    for (bool resets : {true, false}) {
        SCOPED_TRACE(resets ? "movingResetsCombo" : "combo survives moves");
        testing_support::Harness h;
        auto level = paintedLevel({"012", "340", "123"});
        level["gameManager"]["movingResetsCombo"] = resets;
        GameManager* gm = startLevel(h, level, "move_combo");
        ASSERT_NE(gm, nullptr);
        gm->currentCombo = 6;
        gm->playerMadeAMove();
        EXPECT_EQ(gm->moves, 1);
        EXPECT_TRUE(gm->dragFlag);
        // The move is counted and dragFlag set either way. Only with resets true does the combo of
        // 6 end, and it then earns its praise as usual.
        EXPECT_EQ(gm->currentCombo, resets ? 0 : 6);
        EXPECT_EQ(copiesNamed(h, "combo_great"), resets ? 1 : 0);
    }
}

TEST(ComboPraise, TheComboTextRoutineRestartsFromTheSecondMatchOn) {
    testing_support::Harness h;
    GameManager* gm = buildFixture(h, paintedLevel({"012", "340", "123"}), "combo_text");
    ASSERT_NE(gm, nullptr);
    std::vector<int> shown;
    // The HUD serves as the script because the routine below is registered on it.
    gm->comboScript = static_cast<engine::Component*>(gm->gum.get()); // a combo text is present
    // co_return makes the lambda a coroutine and ends it at once. The argument comes as a
    // std::any, and any_cast throws if it isn't an int.
    gm->gum->registerRoutine("displayCombo", [&](const std::any& a) -> engine::Routine {
        shown.push_back(std::any_cast<int>(a));
        co_return;
    });
    gm->increaseCombo();
    gm->increaseCombo();
    gm->increaseCombo();
    // The first increase, to 1, starts no text; the next two start it with 2 and 3.
    EXPECT_EQ(shown, (std::vector<int>{2, 3}));
    EXPECT_EQ(gm->maxCombo, 3);
}

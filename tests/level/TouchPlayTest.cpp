// A level played on a touch screen: the fingers' events, as SDL's queue
// delivers them, swap candies (a booster carried by a finger is in the
// booster tests).
#include "tests/level/LevelTestSupport.hpp"

#include "game_harness/ScriptedInput.hpp"

using namespace level_tests;

TEST_F(LevelTest, AFingerSwapsACandyAndASecondFingerMeanwhileSwapsNothing) {
    json goals = {{"isMaxMovesGame", true}, {"allowedMoves", 8}, {"isScoreGame", true}, {"scoreToReach", 100000}};
    addFixtureLevel(level_tests::paintedLevel(7, kOneSwapBoard, goals));
    ASSERT_NE(openAndStart(7), nullptr);
    testing_support::ScriptedInput touch(h());
    // A second finger comes down on a far cell and drags while the first swaps: it is no pointer.
    auto at = [&](double t, const char* action, int finger, int x, int y) {
        const engine::Vec2 p = cellOnScreen(x, y);
        return std::to_string(t) + " " + action + " " + std::to_string(finger) + " " + std::to_string(p.x) + " " +
               std::to_string(p.y) + "\n";
    };
    ASSERT_TRUE(touch.play(at(0.00, "touchdown", 0, 2, 1) + at(0.05, "touchdown", 4, 4, 4) +
                           at(0.10, "touchmove", 4, 4, 3) + at(0.10, "touchmove", 0, 3, 1) +
                           at(0.40, "touchup", 0, 3, 1) + at(0.45, "touchup", 4, 4, 3)));
    ASSERT_TRUE(stepUntil([&] { return gm()->moves == 1; }, 3)) << "the first finger's drag is a move";
    h().stepSeconds(2);
    EXPECT_EQ(gm()->moves, 1) << "the second finger's drag is none";
    EXPECT_EQ(text(gum()->moveleftLabel), "7");
}

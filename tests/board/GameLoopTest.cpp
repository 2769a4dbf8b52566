// Starting the game, the two polling routines and their end at GameOver.
#include <gtest/gtest.h>

#include "level/WinningConditions.hpp"
#include "tests/board/BoardTestSupport.hpp"

using namespace board_tests;
using game::GameState;

TEST(GameLoop, SecondStartIsRefusedAndChangesNothing) {
    testing_support::Harness h;
    game::GameManager* gm = buildFixture(h, blankLevel(4, 4), "start_twice");
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->gameState, GameState::GamePending);
    EXPECT_FALSE(gm->canMove);

    game::WinningConditions::running->startThisGame();
    EXPECT_EQ(gm->gameState, GameState::GameActive);
    EXPECT_TRUE(gm->canMove);
    // Both baselines are read after the first start. A second updater would add 0.2 to
    // drop_sound_play_time at once, since its first pass runs inside StartGame, so the refused
    // call shows up here without a frame being stepped.
    const size_t routines = h.engine().runningRoutineCount();
    const float passes = gm->drop_sound_play_time;

    gm->canMove = false; // a later state the refused start must not touch
    gm->StartGame();
    EXPECT_EQ(h.log().count("Game already started... cannot start the game again!"), 1);
    EXPECT_FALSE(gm->canMove);
    EXPECT_EQ(h.engine().runningRoutineCount(), routines) << "no second pair of polling routines";
    EXPECT_EQ(gm->drop_sound_play_time, passes);
}

TEST(GameLoop, PollingRunsEveryTickAndStopsAtGameOver) {
    testing_support::Harness h;
    game::GameManager* gm = buildFixture(h, blankLevel(4, 4), "polling");
    ASSERT_NE(gm, nullptr);
    h.stepSeconds(1); // nothing runs while the game is pending
    EXPECT_EQ(gm->drop_sound_play_time, 0);

    gm->StartGame();
    EXPECT_NEAR(gm->drop_sound_play_time, 0.2, 1e-5) << "the updater's first pass runs inside StartGame";
    EXPECT_TRUE(gm->DotCheckGravity);
    EXPECT_FALSE(gm->DotCheckBoard) << "the match check begins with a wait";

    h.stepSeconds(1.0);
    // One pass inside StartGame plus five more in the second just stepped, 0.2 s apart: 6 x 0.2 =
    // 1.2.
    EXPECT_NEAR(gm->drop_sound_play_time, 0.2 * 6, 1e-4);
    EXPECT_TRUE(gm->DotCheckBoard);

    // A cleared skip flag is taken up again at the next tick.
    gm->DotCheckBoard = false;
    // Slightly longer than one 0.2 s tick, so a match pass falls inside the window wherever the
    // tick stood when the flag was cleared.
    h.stepSeconds(0.21);
    EXPECT_TRUE(gm->DotCheckBoard);

    gm->gameState = GameState::GameOver;
    // Longer than one tick, so a routine still waiting wakes and meets GameOver before the
    // baseline is read. The flag is cleared only after that, and a later match pass would set it
    // again.
    h.stepSeconds(0.25);
    const float atEnd = gm->drop_sound_play_time;
    gm->DotCheckBoard = false;
    h.stepSeconds(1.0);
    EXPECT_EQ(gm->drop_sound_play_time, atEnd);
    EXPECT_FALSE(gm->DotCheckBoard) << "no match pass after GameOver";
}

TEST(GameLoop, LocatorIsClearedWhenTheLevelGoes) {
    testing_support::Harness h;
    ASSERT_NE(buildFixture(h, blankLevel(3, 3), "locator"), nullptr);
    h.engine().registerScene("empty", 60, [] {});
    // The level is gone once another scene replaces it. The three pointers are read after one more
    // frame, so they may be cleared during the load or in that frame.
    h.engine().loadSceneNow("empty");
    h.step();
    EXPECT_FALSE(game::RunningLevel::gm);
    EXPECT_FALSE(game::WinningConditions::running);
    EXPECT_FALSE(game::RunningLevel::vm);
}

// The time limit, the pause panel and leaving or restarting a level.
#include "tests/level/LevelTestSupport.hpp"

#include "game_harness/Tutorials.hpp"
#include "harness/KilledWrites.hpp"
#include "platform/core/Time.hpp"

using namespace level_tests;

// Level 4 is the time level (90 seconds); its tutorial, which holds the
// clock, ended before.
TEST_F(LevelTest, TimeLevelCountsRealSecondsOnOneTimerAndPauseFreezesIt) {
    testing_support::UiInput input(h());
    testing_support::skipTutorials();
    ASSERT_NE(openAndStart(4), nullptr);
    ASSERT_TRUE(wc()->isTimerGame);
    const float start = wc()->timeKeeper;
    EXPECT_GE(start, 1.f);
    // A second start of the level starts no second timer.
    wc()->startThisGame();
    EXPECT_EQ(log().count("Game already started... cannot start the game again!"), 1);
    h().stepSeconds(10);
    EXPECT_NEAR(wc()->timeKeeper - start, 10, 1.01);
    h().stepSeconds(1.05); // the seconds label follows at the next status pass
    const int shownLeft = std::stoi(text(gum()->timeleftLabel));
    EXPECT_GE(shownLeft, int(90 - wc()->timeKeeper));
    EXPECT_LE(shownLeft, int(90 - wc()->timeKeeper) + 1) << "one second behind at most";

    ASSERT_TRUE(input.clickWidget("UI Root/HUD/TopBar/Pause"));
    EXPECT_TRUE(shown(gum()->PausePanel));
    EXPECT_TRUE(game::Commondata::pause);
    const float paused = wc()->timeKeeper;
    h().stepSeconds(5);
    EXPECT_EQ(wc()->timeKeeper, paused) << "pause freezes the clock";
    // Escape while paused opens nothing new and closes nothing.
    input.pressKey(engine::Key::Escape);
    EXPECT_TRUE(shown(gum()->PausePanel));

    ASSERT_TRUE(input.clickWidget("UI Root/Pause/Resume"));
    EXPECT_FALSE(shown(gum()->PausePanel));
    EXPECT_FALSE(game::Commondata::pause);
    h().stepSeconds(3);
    EXPECT_NEAR(wc()->timeKeeper - paused, 3, 1.01);
}

TEST_F(LevelTest, BackFromTheBackgroundWithThePausePanelOpenStaysPaused) {
    ASSERT_NE(openAndStart(2), nullptr);
    h().engine().sendApplicationPause(true);
    EXPECT_TRUE(shown(gum()->PausePanel));
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    h().engine().sendApplicationPause(false);
    EXPECT_TRUE(shown(gum()->PausePanel));
    EXPECT_EQ(engine::Time::timeScale(), 0.f) << "the level does not run behind the open panel";
}

TEST_F(LevelTest, ExitFromThePausePanelTakesAHeartAndGoesToTheMap) {
    testing_support::UiInput input(h());
    hub().addCoins(700 - game::Commondata::coin_count);
    ASSERT_NE(openAndStart(2), nullptr);
    const int hearts = game::Commondata::HeartNumber;
    ASSERT_TRUE(input.clickWidget("UI Root/HUD/TopBar/Pause"));
    ASSERT_TRUE(input.clickWidget("UI Root/Pause/Exit"));
    h().step();
    EXPECT_EQ(h().engine().activeScene().name, "LevelScene");
    EXPECT_EQ(game::RunningLevel::gm.get(), nullptr);
    EXPECT_EQ(game::Commondata::HeartNumber, hearts - 1);
    EXPECT_EQ(hub().getHeartNum(), hearts - 1);
    EXPECT_EQ(game::Commondata::coin_count, 700);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(game::Commondata::pause);
}

// The heart a player leaves behind starts its wait in the same breath:
// killed between the two, the heart would be gone with no wait running, and
// the wait would start only at the next map, late by the time in between.
TEST_F(LevelTest, AHeartTakenIsStoredWithItsWaitOrNotAtAll) {
    testing_support::UiInput input(h());
    ASSERT_NE(openAndStart(2), nullptr);
    ASSERT_EQ(hub().getHeartTime(), "0") << "full hearts, no wait running";
    ASSERT_TRUE(input.clickWidget("UI Root/HUD/TopBar/Pause"));
    testing_support::expectStoredWholeOrNotAtAll([&] { input.clickWidget("UI Root/Pause/Exit"); },
                                                 "a heart taken by leaving a level");
}

TEST_F(LevelTest, RestartReloadsTheLevelWithoutTakingAHeart) {
    testing_support::UiInput input(h());
    ASSERT_NE(openAndStart(3), nullptr);
    engine::Ref<game::GameManager> before = gm();
    const int hearts = game::Commondata::HeartNumber;
    ASSERT_TRUE(input.clickWidget("UI Root/HUD/TopBar/Pause"));
    ASSERT_TRUE(input.clickWidget("UI Root/Pause/Restart"));
    h().step(2);
    EXPECT_EQ(h().engine().activeScene().name, "3");
    ASSERT_NE(gm(), nullptr);
    EXPECT_FALSE(before) << "the old level is gone";
    EXPECT_EQ(gm()->gameState, game::GameState::GamePending) << "the new level waits for its intro";
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(game::Commondata::HeartNumber, hearts);
}

TEST_F(LevelTest, MusicAndSoundSwitchesAreStoredAtOnce) {
    testing_support::UiInput input(h());
    ASSERT_NE(openAndStart(1), nullptr);
    const bool music = hub().data->isMusicOn, sound = hub().data->isSoundOn;
    ASSERT_TRUE(input.clickWidget("UI Root/HUD/TopBar/Pause"));
    ASSERT_TRUE(input.clickWidget(music ? "UI Root/Pause/Music" : "UI Root/Pause/MusicOff"));
    ASSERT_TRUE(input.clickWidget(sound ? "UI Root/Pause/Sound" : "UI Root/Pause/SoundOff"));
    EXPECT_EQ(storedInt("global_item_isMusicOn"), music ? 0 : 1);
    EXPECT_EQ(storedInt("global_item_isSoundOn"), sound ? 0 : 1);
    EXPECT_EQ(shown(gum()->BGMButtons[0]), !music);
    EXPECT_EQ(shown(gum()->SoundButtons[0]), !sound);
}

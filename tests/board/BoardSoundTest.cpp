// What the board plays: the swap, the swap back, landings and the praise.
#include <gtest/gtest.h>

#include "board/BoardRelay.hpp"
#include "harness/RecordedAudio.hpp"
#include "harness/TempPrefs.hpp"
#include "tests/board/PlaySupport.hpp"

using namespace board_tests;
using game::GameManager;

// Makes one useless and one matching swap on a small painted board and reads from the recorded
// audio how often each sound was played. The counts run on through the test: the useless swap
// gives one switch and one bad-move sound, and the matching one adds a switch only. The praise
// isn't earned by play: the combo is set by hand and then ended through the relay.
TEST(BoardSound, SwapSwapBackLandingAndPraiseEachPlayTheirSound) {
    testing_support::TempDataFolder folder;
    testing_support::TempPrefs prefs(folder.path());
    testing_support::RecordedAudio audio;
    testing_support::Harness h;
    GameManager* gm = startLevel(h, paintedLevel({"2013", "4243", "2314"}), "sounds");
    ASSERT_NE(gm, nullptr);

    gm->draggedFromHere({1, 0}, {2, 0}); // makes nothing
    h.stepSeconds(0.8);
    EXPECT_EQ(audio->count("switchSoundFx"), 1);
    EXPECT_EQ(audio->count("badMoveSoundFx"), 1);

    gm->draggedFromHere({1, 1}, {0, 1}); // makes 2-2-2
    ASSERT_TRUE(settle(h, gm));
    EXPECT_EQ(audio->count("switchSoundFx"), 2);
    EXPECT_EQ(audio->count("badMoveSoundFx"), 1);
    EXPECT_GE(audio->count("DropSoundFx"), 1) << "new pieces land with a sound";

    h.stepSeconds(0.2);
    gm->currentCombo = 4;
    game::BoardRelay::onComboEnd();
    EXPECT_EQ(audio->count("comboLowFx"), 1);
}

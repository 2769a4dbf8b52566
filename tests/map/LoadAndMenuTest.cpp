// The loading scene's bar and the menu: first-launch bookkeeping, the pages,
// Escape as the back key, and the way on to the map.
#include "tests/map/FrontTestSupport.hpp"

#include "game_harness/ScriptedInput.hpp"
#include "harness/RenderHarness.hpp"

#include "map/LoadSceneScript.hpp"
#include "map/MainButton.hpp"
#include "platform/services/FakeShareSheet.hpp"
#include "platform/services/Services.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Screen.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"
#include "state/PetGameData.hpp"
#include "state/AudioPlayer.hpp"
#include "platform/audio/AudioSource.hpp"

using namespace front_tests;

namespace {

int coins() { return game::GameDataManager::Instance->data->coin_count; }

} // namespace

TEST_F(FrontTest, LoadingBarClimbsAHundredthAFrameThenTheMenuReplacesIt) {
    open("LoadScene");
    auto* loader = e().findObjectOfType<game::LoadSceneScript>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
    float last = loader->shownValue();
    int frames = 1;
    bool passedHold = false;
    while (e().activeScene().name == "LoadScene" && frames < 300) {
        h().step();
        ++frames;
        if (e().activeScene().name != "LoadScene") break;
        const float now = loader->shownValue();
        EXPECT_LE(now - last, 0.0101f) << "frame " << frames;
        if (now > 0.9f) passedHold = true;
        last = now;
    }
    EXPECT_TRUE(passedHold);
    EXPECT_EQ(e().activeScene().name, "MenuScene");
    EXPECT_GE(frames, 100) << "the menu waits for the full bar, however fast it loaded";
    EXPECT_LE(frames, 110);
}

TEST_F(FrontTest, WelcomeBonusAndFirstLaunchTimeAreStoredOnceAcrossRestarts) {
    const int before = coins();
    open("MenuScene");
    EXPECT_EQ(coins(), before + 200);
    EXPECT_NE(engine::Prefs::getString("MissionData", "0"), "0");
    EXPECT_EQ(engine::Prefs::getInt("IsFirstLoadGame", 0), 1);
    EXPECT_FALSE(game::GameData::isFirstLoadGame) << "no cross-promotion window on the very first run";
    const std::string firstLaunch = engine::Prefs::getString("MissionData", "0");

    restartProcess();
    engine::Clock::setFixed(engine::Clock::utcSeconds() + 3600);
    open("MenuScene");
    EXPECT_EQ(coins(), before + 200) << "the bonus is paid once";
    EXPECT_EQ(engine::Prefs::getString("MissionData", "0"), firstLaunch);
    EXPECT_TRUE(game::GameData::isFirstLoadGame);
}

TEST_F(FrontTest, FirstLaunchTimeIsTheLocalTickCount) {
    engine::Clock::setFixed(1767225600, 3600); // 2026-01-01 00:00 UTC, one hour ahead locally
    open("MenuScene");
    // 2026-01-01 01:00 local in ticks of 100 ns since 1 January of year 1.
    EXPECT_EQ(engine::Prefs::getString("MissionData", "0"), std::to_string(621355968000000000LL + (1767225600LL + 3600) * 10000000LL));
}

TEST_F(FrontTest, EscapeOpensAndClosesTheExitDialogAndStepsBackThroughThePages) {
    open("MenuScene");
    input().pressKey(engine::Key::Escape);
    EXPECT_TRUE(shown("UI Root/Exit"));
    EXPECT_TRUE(game::PetGameData::exit_game);
    input().pressKey(engine::Key::Escape);
    EXPECT_FALSE(game::PetGameData::exit_game);
    EXPECT_TRUE(shown("UI Root/Exit")) << "the closing clip plays first";
    h().stepSeconds(1.05);
    EXPECT_FALSE(shown("UI Root/Exit"));

    ASSERT_TRUE(input().clickWidget("UI Root/Title/Play"));
    EXPECT_TRUE(shown("UI Root/Room"));
    EXPECT_FALSE(shown("UI Root/Title"));
    EXPECT_EQ(game::PetGameData::CurrentPageStay, 1);
    input().pressKey(engine::Key::Escape);
    EXPECT_TRUE(shown("UI Root/Title"));
    EXPECT_FALSE(shown("UI Root/Room"));
    EXPECT_EQ(game::PetGameData::CurrentPageStay, 0);
    // The pet panel and its draw page step back the same way.
    ASSERT_TRUE(input().clickWidget("UI Root/Title/Play"));
    ASSERT_TRUE(input().clickWidget("UI Root/Room/Pets"));
    h().stepSeconds(0.6);
    EXPECT_TRUE(shown("UI Root/PetPanel"));
    EXPECT_EQ(game::PetGameData::CurrentPageStay, 2);
    ASSERT_TRUE(input().clickWidget("UI Root/PetPanel/Bar0/Get"));
    EXPECT_TRUE(shown("UI Root/BuyPetsPanel"));
    EXPECT_EQ(game::PetGameData::CurrentPageStay, 3);
    input().pressKey(engine::Key::Escape);
    EXPECT_TRUE(shown("UI Root/PetPanel"));
    EXPECT_FALSE(shown("UI Root/BuyPetsPanel"));
    input().pressKey(engine::Key::Escape);
    EXPECT_TRUE(shown("UI Root/Room"));
    EXPECT_FALSE(shown("UI Root/PetPanel"));
    EXPECT_EQ(game::PetGameData::CurrentPageStay, 1);
}

// Back again while the exit dialog is still closing opens it again, and it
// stays open: the closing that was under way does not hide it a moment
// later, and the next Back closes it.
TEST_F(FrontTest, TheExitDialogOpenedAgainWhileClosingStaysOpen) {
    testing_support::ScriptedInput script(h());
    open("MenuScene");
    h().stepSeconds(0.5);
    script.play("0 key Back\n1.0 key Back\n1.5 key Back\n");
    ASSERT_TRUE(game::PetGameData::exit_game);
    h().stepSeconds(1.5);
    EXPECT_TRUE(shown("UI Root/Exit")) << "the dialog opened again went away by itself";
    EXPECT_EQ(topPanel(), "Exit");
    script.play("0 key Back\n");
    h().stepSeconds(1.1);
    EXPECT_FALSE(shown("UI Root/Exit"));
    EXPECT_FALSE(game::PetGameData::exit_game);
}

// Stay shrinks the exit dialog away, and once it has shrunk the title shows
// again where it stood: no shrunken dialog or veil is left over the girl
// until the dialog's hiding a second after the tap. Each of the three looks
// (chosen at random as the dialog opens) is met.
TEST_F(FrontTest, TheExitDialogLeavesNothingOverTheTitleOnceShrunk) {
    testing_support::RenderSession gfx(h());
    testing_support::ScriptedInput script(h());
    open("MenuScene");
    h().stepSeconds(0.5);
    // The middle of the title, where the dialog shrinks to.
    std::vector<uint32_t> title;
    for (int y = 360; y <= 440; y += 8)
        for (int x = 210; x <= 270; x += 6) title.push_back(gfx.pixel(float(x), float(y)));
    bool met[3] = {};
    for (int round = 0; round < 40 && !(met[0] && met[1] && met[2]); ++round) {
        script.play("0 key Back\n");
        h().stepSeconds(0.6);
        ASSERT_EQ(topPanel(), "Exit");
        const int look = game::GameData::current_exit_animation;
        ASSERT_TRUE(look >= 0 && look <= 2);
        met[look] = true;
        ASSERT_TRUE(input().clickWidget("UI Root/Exit/Body/No"));
        h().stepSeconds(0.45);
        size_t i = 0, changed = 0;
        for (int y = 360; y <= 440; y += 8)
            for (int x = 210; x <= 270; x += 6) changed += !testing_support::RenderSession::isNear(gfx.pixel(float(x), float(y)), title[i++], 4);
        EXPECT_EQ(changed, 0u) << "look " << look << ": the title's middle is not as before the dialog, 0.45 s after Stay";
        h().stepSeconds(0.7); // past the dialog's own hiding, before it opens again
    }
    EXPECT_TRUE(met[0] && met[1] && met[2]) << "not every look was met";
}

TEST_F(FrontTest, MusicAndSoundSwitchesAreStoredAndShown) {
    open("MenuScene");
    const bool music = game::GameData::Music_state;
    ASSERT_TRUE(input().clickWidget("UI Root/Title/Music"));
    EXPECT_EQ(game::GameData::Music_state, !music);
    EXPECT_EQ(bool(game::GameDataManager::Instance->data->isMusicOn), !music);
    auto* b = e().find("UI Root/Title/Music")->getComponent<engine::Button>();
    EXPECT_EQ(b->stateSprite(engine::ButtonState::Normal), music ? "sound_04" : "sound_02");
    const bool sound = game::GameData::Sound_state;
    ASSERT_TRUE(input().clickWidget("UI Root/Title/Sound"));
    EXPECT_EQ(bool(game::GameDataManager::Instance->data->isSoundOn), !sound);
}

TEST_F(FrontTest, ShareNamesTheNextStage) {
    auto fakes = engine::Services::installFakes();
    game::GameDataManager::Instance->setLevelNum(3);
    open("MenuScene");
    ASSERT_TRUE(input().clickWidget("UI Root/Title/Share"));
    ASSERT_EQ(fakes.share->shares.size(), 1u);
    EXPECT_NE(fakes.share->shares[0].text.find(" , I was on 4 Stage. Wish play with you.Come join me!"), std::string::npos);
    EXPECT_EQ(fakes.share->shares[0].subject, "Share to Friends");
    engine::Services::reset();
}

TEST_F(FrontTest, RoomPlayOpensTheMapAndLetsTheDailyRewardOpen) {
    open("MenuScene");
    ASSERT_TRUE(input().clickWidget("UI Root/Title/Play"));
    ASSERT_TRUE(input().clickWidget("UI Root/Room/Play"));
    ASSERT_TRUE(stepUntilScene("LevelScene", 5));
    EXPECT_TRUE(game::GameData::rewardPanel);
}

// The title page plays its music; switched off there it stops, and sound
// and music switched off stay off in the next run all the way from the menu
// over the map into a level and its moves: nothing at all is played.
// Switched on again, the same road sounds, with each screen's own music.
TEST_F(FrontTest, SoundAndMusicSwitchedOffStaySilentInTheNextRunEverywhere) {
    const auto played = [this](const char* clip) {
        const std::vector<std::string> names = audio().clipNames();
        return std::find(names.begin(), names.end(), clip) != names.end();
    };
    const auto road = [this] {
        ASSERT_NO_FATAL_FAILURE(throughTheMenuToTheMap());
        if (shown("UI Root/PanelDailyReward")) {
            ASSERT_TRUE(input().clickWidget("UI Root/PanelDailyReward/Claim"));
            ASSERT_TRUE(input().clickWidget("UI Root/PanelDailyReward/Close"));
        }
        ASSERT_NO_FATAL_FAILURE(playFromTheMap(1));
        h().stepSeconds(8);
        input().pressKey(engine::Key::Escape); // the pause panel
        h().stepSeconds(1);
    };
    open("LoadScene");
    ASSERT_TRUE(stepUntilScene("MenuScene", 200));
    h().stepSeconds(1.5);
    ASSERT_TRUE(game::GameData::Music_state && game::GameData::Sound_state) << "a new game starts with both on";
    EXPECT_TRUE(played("music_menu")) << testing::PrintToString(audio().clipNames());
    ASSERT_TRUE(input().clickWidget("UI Root/Title/Music"));
    ASSERT_TRUE(input().clickWidget("UI Root/Title/Sound"));
    h().stepSeconds(1.5);
    auto* source = e().find(game::AudioPlayer::sourceObjectName)->getComponent<engine::AudioSource>();
    EXPECT_FALSE(source->isPlaying()) << "the music stops when switched off";

    restartProcess();
    audio().clear();
    road();
    EXPECT_EQ(audio().clipNames(), std::vector<std::string>{}) << "played with both switches off";

    restartProcess();
    open("MenuScene");
    h().step();
    ASSERT_TRUE(input().clickWidget("UI Root/Title/Music"));
    ASSERT_TRUE(input().clickWidget("UI Root/Title/Sound"));
    restartProcess();
    audio().clear();
    road();
    for (const char* clip : {"music_menu", "button_click", "music_map", "music_level"})
        EXPECT_TRUE(played(clip)) << clip << " in " << testing::PrintToString(audio().clipNames());
}

// Music stored off and turned on again on the title page plays at once, the
// map and a level after it play their own, and switched off again in the
// level's pause it stays off on the map.
TEST_F(FrontTest, MusicTurnedOnAgainOnTheTitlePagePlaysThereAndOnTheMap) {
    game::GameDataManager::ensure()->ChangeMusicState(false);
    restartProcess();
    open("MenuScene");
    h().stepSeconds(1.5);
    auto playing = [this] {
        auto* source = e().find(game::AudioPlayer::sourceObjectName)->getComponent<engine::AudioSource>();
        return source->isPlaying() ? source->clip()->name() : std::string("<silent>");
    };
    EXPECT_EQ(playing(), "<silent>");
    ASSERT_TRUE(input().clickWidget("UI Root/Title/Music"));
    h().step();
    EXPECT_EQ(playing(), "music_menu");
    ASSERT_TRUE(input().clickWidget("UI Root/Title/Play"));
    ASSERT_TRUE(input().clickWidget("UI Root/Room/Play"));
    ASSERT_TRUE(stepUntilScene("LevelScene", 5));
    h().stepSeconds(1.5);
    EXPECT_EQ(playing(), "music_map");

    // Switched off in a level's pause, the music stays off on the map after it.
    ASSERT_TRUE(input().clickWidget("UI Root/PanelDailyReward/Close"));
    ASSERT_NO_FATAL_FAILURE(playFromTheMap(1));
    h().stepSeconds(1.5);
    EXPECT_EQ(playing(), "music_level");
    input().pressKey(engine::Key::Escape);
    ASSERT_TRUE(input().clickWidget("UI Root/Pause/Music"));
    EXPECT_EQ(playing(), "<silent>");
    ASSERT_TRUE(input().clickWidget("UI Root/Pause/Exit"));
    ASSERT_TRUE(stepUntilScene("LevelScene", 5));
    h().stepSeconds(2.5);
    EXPECT_EQ(playing(), "<silent>");
}

// The sound player: named entries with their 0.1 s gate, the two switches,
// the music choice by level kind and the music routine.
#include "StateTest.hpp"

#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "level/WinningConditions.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "state/AudioPlayer.hpp"
#include "state/VorelinData.hpp"

namespace state_tests {
namespace {

using game::AudioPlayer;

// The recorder reports sounds by clip name, so each test sound needs a name of its own. The length
// matters for the music tests, which wait for a song to end.
engine::ClipRef clip(const std::string& name, double seconds = 0.5) {
    return std::make_shared<const engine::AudioClip>(name, "", seconds, 22050, 1, false);
}

// Builds players in a live engine and checks them through audio(), which records the clips that
// were started. Effects are requested on an entry and pass its gate and the two switches; music is
// started by the player's own routine, which looks again about once a second, so music tests
// mostly step time and count.
class AudioPlayerTest : public StateTest {
protected:
    // A scene's sound player over the object "AudioSource", built the way a
    // scene builder does: fields set before creation runs.
    AudioPlayer* makePlayer(std::vector<engine::ClipRef> bgm = {}, bool withSource = true) {
        engine::Engine& e = h().engine();
        // Creation is held back until endBatch(), by which time the source object, the music list
        // and the clips are all in place. Without the batch the player would start with an empty
        // music list.
        e.beginBatch();
        if (withSource) e.create(AudioPlayer::sourceObjectName)->addComponent<engine::AudioSource>();
        AudioPlayer* p = e.create("sound")->addComponent<AudioPlayer>();
        p->bgm = std::move(bgm);
        p->DropSoundFx.audioClip = clip("DropSoundFx");
        p->button_click.audioClip = clip("button_click");
        e.endBatch();
        return p;
    }
    int drops() { return audio().count("DropSoundFx"); }
};

TEST_F(AudioPlayerTest, AnEntryPlaysAtMostOncePerTenthOfASecond) {
    struct Case {
        int framesBetween; // at 60 frames a second
        int plays;
    };
    // At 60 frames a second 0.1 s is six frames: five frames (0.083 s) are still refused, six are
    // let through.
    for (const Case c : {Case{0, 1}, Case{3, 1}, Case{5, 1}, Case{6, 2}, Case{12, 2}}) {
        AudioPlayer* p = makePlayer();
        audio().clear();
        p->DropSoundFx.play_withoutGM(p);
        h().step(c.framesBetween);
        p->DropSoundFx.play_withoutGM(p);
        // Follows in the same frame as the request above, so it is refused in every case: a sound
        // let through after the wait closes the gate again. That is why no case expects three.
        p->DropSoundFx.play_withoutGM(p);
        EXPECT_EQ(drops(), c.plays) << c.framesBetween << " frames apart";
        engine::destroy(p->gameObject());
        // The source lives on an object of its own and is looked up by name, so it has to go too,
        // or the next player could find the old one.
        engine::destroy(h().engine().find(AudioPlayer::sourceObjectName));
        h().step(20);
    }
}

TEST_F(AudioPlayerTest, EntriesAreGatedEachOnItsOwn) {
    AudioPlayer* p = makePlayer();
    p->DropSoundFx.play_withoutGM(p);
    p->button_click.play_withoutGM(p);
    // Both started in the same frame: one entry's cool-down does not hold up another.
    EXPECT_EQ(audio().clipNames(), (std::vector<std::string>{"DropSoundFx", "button_click"}));
    p->DropSoundFx.canPlay = true; // lifts the block at once
    p->DropSoundFx.play_withoutGM(p);
    EXPECT_EQ(drops(), 2);
}

TEST_F(AudioPlayerTest, ThePauseHoldsTheGate) {
    AudioPlayer* p = makePlayer();
    p->DropSoundFx.play_withoutGM(p);
    engine::Time::setTimeScale(0);
    // A whole second of frames passes, ten times the gate, but none of it counts as game time.
    h().stepSeconds(1);
    p->DropSoundFx.play_withoutGM(p);
    EXPECT_EQ(drops(), 1) << "game time stands still while paused";
    engine::Time::setTimeScale(1);
    // Just over the 0.1 s gate, now that game time runs again.
    h().stepSeconds(0.15);
    p->DropSoundFx.play_withoutGM(p);
    EXPECT_EQ(drops(), 2);
}

TEST_F(AudioPlayerTest, NothingPlaysUnlessBothSwitchesAreOn) {
    struct Case {
        bool effectsSwitch, storedSwitch;
        int plays;
    };
    for (const Case c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}, Case{false, false, 0}}) {
        // Stored before the player is built, because no time is stepped below in which it could
        // pick up a later change.
        hub().ChangeSoundState(c.storedSwitch);
        AudioPlayer* p = makePlayer();
        p->enableSoundFX = c.effectsSwitch;
        audio().clear();
        p->DropSoundFx.play_withoutGM(p);
        EXPECT_EQ(drops(), c.plays) << "effects " << c.effectsSwitch << ", stored " << c.storedSwitch;
        // canPlay goes false only when a sound starts, so a request refused by a switch does not
        // delay the first sound after it is turned on.
        EXPECT_EQ(p->DropSoundFx.canPlay, c.plays == 0) << "a refused request sets no cool-down";
        engine::destroy(p->gameObject());
        engine::destroy(h().engine().find(AudioPlayer::sourceObjectName));
        h().step();
    }
}

// The level HUD turns the stored switch on through a record copy of its own;
// the running scene's player follows within a second.
TEST_F(AudioPlayerTest, StoredSwitchChangedThroughAnotherCopyTakesEffectWithinASecond) {
    hub().ChangeSoundState(false);
    AudioPlayer* p = makePlayer();
    // A separate copy of the record: the change reaches the player through the stored data and not
    // through the hub it was set up with.
    auto hudCopy = game::VorelinData::fetch<game::GlobalDataItem>("global_item");
    hudCopy->isSoundOn = true;
    // Slightly more than the one-second check interval, to be clear of its edge.
    h().stepSeconds(1.05);
    p->DropSoundFx.play_withoutGM(p);
    EXPECT_EQ(drops(), 1);
}

TEST_F(AudioPlayerTest, BoardPlaysEntriesByName) {
    AudioPlayer* p = makePlayer();
    EXPECT_TRUE(p->callMethod("playEntry", std::string("DropSoundFx")));
    // An unknown name is tolerated and plays nothing, so a misspelt entry shows up only as
    // silence.
    p->callMethod("playEntry", std::string("noSuchEntry"));
    EXPECT_EQ(audio().clipNames(), std::vector<std::string>{"DropSoundFx"});
}

TEST_F(AudioPlayerTest, PlayGoesThroughTheRunningLevelsPlayer) {
    AudioPlayer* p = makePlayer();
    game::CustomAudio entry;
    entry.audioClip = clip("piece_get");
    // play() is given no player, unlike play_withoutGM(p). The scene's player p exists here, yet
    // it is not used as a substitute for the level's.
    entry.play();
    EXPECT_EQ(audio().count("piece_get"), 0) << "no level runs";

    engine::Engine& e = h().engine();
    // One batch, so the game manager and its player come up together on the same object.
    e.beginBatch();
    engine::SceneObject* board = e.create("board");
    board->addComponent<game::GameManager>();
    AudioPlayer* levelPlayer = board->addComponent<AudioPlayer>();
    e.endBatch();
    entry.play();
    EXPECT_EQ(audio().count("piece_get"), 1);
    // The earlier silent call left the gate open; only this one, which found a player, closed it.
    EXPECT_FALSE(entry.canPlay);
    EXPECT_NE(levelPlayer, p);
}

TEST_F(AudioPlayerTest, MissingSourcesAreReportedAndPlayRequestsDoNothing) {
    // Without the source object the player still comes up. Effects and music each log their own
    // error, and both stay silent afterwards.
    AudioPlayer* p = makePlayer({clip("music_menu")}, /*withSource=*/false);
    EXPECT_TRUE(log().contains(engine::LogLevel::Error,
                               "audio source reference is null. Fix the AudioPlayer script reference !"));
    EXPECT_TRUE(log().contains(engine::LogLevel::Error,
                               "bgm audio source reference is null. Fix the AudioPlayer script reference !"));
    p->DropSoundFx.play_withoutGM(p);
    // Long enough for the music routine to come round more than once, so it too is shown to cope
    // without a source.
    h().stepSeconds(2);
    EXPECT_TRUE(audio().played().empty());
}

TEST_F(AudioPlayerTest, LevelMusicFollowsTheLevelKind) {
    // The flags can be set together. The last case fixes the precedence: a boss wins over both
    // kinds of monster.
    struct Case {
        const char* level;
        bool boss, bear, wandering, climbing;
        const char* music;
    };
    const Case cases[] = {
        {"score level", false, false, false, false, "music_level"},
        {"boss level", true, false, false, false, "music_boss"},
        {"bear level", false, true, false, false, "music_boss"},
        {"wandering-monster level", false, false, true, false, "music_monster"},
        {"climbing-monster level", false, false, false, true, "music_monster"},
        {"boss level with monsters", true, false, true, true, "music_boss"},
    };
    for (const Case& c : cases) {
        engine::SceneObject* goals = h().engine().create("goals");
        auto* wc = goals->addComponent<game::WinningConditions>();
        // The conditions serve only to carry the flags here; no game is to begin.
        wc->startGameImmediately = false;
        wc->isBossGame = c.boss;
        wc->isAttackBearGame = c.bear;
        wc->isRandomMonsterGame = c.wandering;
        wc->isUpMonsterGame = c.climbing;
        // Set before the player is built, since the music is chosen while the player is being
        // created.
        game::WinningConditions::running = wc;
        audio().clear();
        // The position in the list decides which clip is used: boss, monster, then ordinary level.
        // Clips of 30 s cannot end and start again during the check.
        AudioPlayer* p = makePlayer({clip("music_boss", 30), clip("music_monster", 30), clip("music_level", 30)});
        EXPECT_EQ(audio().clipNames(), std::vector<std::string>{c.music}) << c.level;
        EXPECT_TRUE(p->bgmPlayer->isPlaying()) << c.level;
        // Done while the objects still exist, so that the running level never refers to a
        // destroyed one and the next case starts clean.
        game::RunningLevel::clear();
        for (auto* o : {goals, p->gameObject(), h().engine().find(AudioPlayer::sourceObjectName)}) engine::destroy(o);
        h().step();
    }
}

TEST_F(AudioPlayerTest, ThreeLevelClipsWithoutARunningLevelPlayTheOrdinaryOne) {
    makePlayer({clip("music_boss", 30), clip("music_monster", 30), clip("music_level", 30)});
    // The third clip, the same choice as for a plain score level.
    EXPECT_EQ(audio().clipNames(), std::vector<std::string>{"music_level"});
}

TEST_F(AudioPlayerTest, MusicStartsAgainWithinASecondOfEnding) {
    // By 2.6 s the second playing has begun at the 2 s check and lasts until 3.5 s, so the count
    // is exactly two.
    makePlayer({clip("music_map", 1.5)});
    EXPECT_EQ(audio().count("music_map"), 1);
    h().stepSeconds(1.4);
    EXPECT_EQ(audio().count("music_map"), 1);
    h().stepSeconds(1.2); // the song ended at 1.5 s; the next check is at 2 s
    EXPECT_EQ(audio().count("music_map"), 2);
}

TEST_F(AudioPlayerTest, ToggleBGMPausesAndResumesAndTheRoutineLeavesAPauseAlone) {
    AudioPlayer* p = makePlayer({clip("music_menu", 60)});
    h().stepSeconds(0.5);
    p->toggleBGM();
    EXPECT_FALSE(p->enableMusic);
    EXPECT_TRUE(p->bgmPlayer->isPaused());
    // Spans several of the routine's checks. A paused song is not playing either, so the routine
    // has to tell a pause from an ending or it would start the song again.
    h().stepSeconds(3);
    EXPECT_FALSE(p->bgmPlayer->isPlaying());
    p->toggleBGM();
    EXPECT_TRUE(p->enableMusic);
    EXPECT_TRUE(p->bgmPlayer->isPlaying());
    // The three paused seconds do not count towards the position; the tolerance is three frames.
    EXPECT_NEAR(p->bgmPlayer->time(), 0.5, 0.05) << "resumed, not restarted";
    EXPECT_EQ(audio().count("music_menu"), 1);
}

TEST_F(AudioPlayerTest, StoredMusicSwitchOffKeepsTheMusicSilentUntilItIsTurnedOn) {
    hub().ChangeMusicState(false);
    AudioPlayer* p = makePlayer({clip("music_menu", 60)});
    h().stepSeconds(3);
    EXPECT_TRUE(audio().played().empty());
    // The song is chosen and loaded even while the switch is off, so turning it on later only has
    // to start it.
    ASSERT_TRUE(p->bgmPlayer->clip());
    EXPECT_EQ(p->bgmPlayer->clip()->name(), "music_menu");
    hub().ChangeMusicState(true);
    h().stepSeconds(1.05);
    EXPECT_EQ(audio().count("music_menu"), 1);
}

TEST_F(AudioPlayerTest, MusicComesBackWhenTheObjectIsShownAgain) {
    AudioPlayer* p = makePlayer({clip("music_map", 0.5)});
    // The song ends after 0.5 s, and the two seconds would be enough for a restart, but the
    // routine does not run on a hidden object.
    p->gameObject()->setActive(false);
    h().stepSeconds(2);
    EXPECT_EQ(audio().count("music_map"), 1);
    p->gameObject()->setActive(true);
    // No step in between: showing the object starts the music within the same call, not at the
    // next check.
    EXPECT_EQ(audio().count("music_map"), 2);
}

TEST_F(AudioPlayerTest, EveryEntryHasAGeneratedSound) {
    AudioPlayer* p = makePlayer();
    // makePlayer gave these two entries clips of its own; they are cleared so that they are tested
    // with generated sounds like the rest.
    p->DropSoundFx.audioClip = nullptr;
    p->button_click.audioClip = nullptr;
    p->useGeneratedClips();
    const auto names = AudioPlayer::entryNames();
    // A new entry changes this number, which is the reminder to give it a sound. The pet sounds
    // are a list of their own and are counted separately below.
    EXPECT_EQ(names.size(), 68u);
    for (std::string_view name : names) {
        const game::CustomAudio* e = p->entry(name);
        // Stops the test at a missing entry or clip, which the next line would otherwise
        // dereference.
        ASSERT_TRUE(e && e->audioClip) << name;
        EXPECT_FALSE(e->audioClip->isSilent()) << name << " has no sound file";
    }
    ASSERT_EQ(p->PetSounds.size(), 11u);
    for (const auto& cry : p->PetSounds) EXPECT_FALSE(cry.audioClip->isSilent()) << cry.audioClip->name();
}

} // namespace
} // namespace state_tests

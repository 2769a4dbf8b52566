// Audio sources through the recording back end: play, pause and resume,
// one-shots, loops, the end of a clip, real time.
#include <gtest/gtest.h>

#include "harness/Harness.hpp"
#include "harness/RecordedAudio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform_audio/AudioTestSupport.hpp"

using namespace engine;

namespace {

// Members are built in the order written: the object needs the engine in h, and the source needs
// the object. RecordedAudio is the back end in use while it lives, so sounds are noted in a list
// instead of being heard, and their time moves with the harness's steps.
class AudioSourceTest : public ::testing::Test {
protected:
    testing_support::Harness h;
    testing_support::RecordedAudio audio;
    audio_tests::SoundsFolder sounds;
    SceneObject* obj = h.engine().create("AudioSource");
    AudioSource* source = obj->addComponent<AudioSource>();

    void SetUp() override {
        sounds.writeClip("music_level", 2.0);
        sounds.writeClip("piece_get", 0.5);
        sounds.writeClip("bombSoundFx", 0.3);
    }
};

TEST_F(AudioSourceTest, PlayIsRecordedAndStopsBeingPlayingAtTheEndOfTheClip) {
    // Some time passes before the play, so the recorded start of 0.25 s cannot be mistaken for a
    // default of zero.
    h.stepSeconds(0.25);
    source->setClip("music_level");
    source->play();
    // An assertion that ends the test, since the next line takes the first element.
    ASSERT_EQ(audio->played().size(), 1u);
    const PlayedSound& p = audio->played()[0];
    EXPECT_EQ(p.clip, "music_level");
    EXPECT_EQ(p.source, "AudioSource");
    EXPECT_NEAR(p.time, 0.25, 1e-3);
    EXPECT_FALSE(p.oneShot);
    EXPECT_TRUE(source->isPlaying());
    h.stepSeconds(1.0);
    EXPECT_NEAR(source->time(), 1.0, 1e-3);
    EXPECT_TRUE(source->isPlaying());
    // Together with the second before, this makes 2.05 s, just past the 2.0 s clip.
    h.stepSeconds(1.05);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheClipAndPlayResumesIt) {
    source->setClip("music_level");
    source->play();
    h.stepSeconds(0.5);
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // The wait is longer than the whole clip, so a position still at 0.5 s shows that a pause
    // stops the clip's own time.
    h.stepSeconds(5);
    EXPECT_NEAR(source->time(), 0.5, 1e-3);
    source->play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(audio->played().size(), 1u) << "resuming is not a new play";
    // From 0.5 s this reaches 1.9 s, still inside the clip; the 0.2 s after it lead to 2.1 s, past
    // the end. Resuming therefore goes on from the held position.
    h.stepSeconds(1.4);
    EXPECT_TRUE(source->isPlaying());
    h.stepSeconds(0.2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, UnPauseResumesAndPlayWhilePlayingRestarts) {
    source->setClip("music_level");
    source->play();
    h.stepSeconds(0.5);
    source->pause();
    source->unPause();
    EXPECT_TRUE(source->isPlaying());
    h.stepSeconds(0.5);
    // On a paused source play() resumes, but on one already playing it starts over: the position
    // returns to 0 and a second play is recorded.
    source->play();
    EXPECT_NEAR(source->time(), 0, 1e-6);
    EXPECT_EQ(audio->played().size(), 2u);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipWithoutStoppingItOrCountingAsPlaying) {
    source->playOneShot("piece_get");
    EXPECT_FALSE(source->isPlaying()) << "a one-shot is not the source's clip";
    source->setClip("music_level");
    source->play();
    source->playOneShot("bombSoundFx", 0.5f);
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(audio->played().size(), 3u);
    EXPECT_TRUE(audio->played()[0].oneShot);
    EXPECT_FALSE(audio->played()[1].oneShot);
    EXPECT_TRUE(audio->played()[2].oneShot);
    EXPECT_FLOAT_EQ(audio->played()[2].volume, 0.5f);
    // The three voices are the first one-shot, the clip and the second one-shot. The one-shots
    // last 0.5 s and 0.3 s, so after 0.6 s the 2.0 s clip is left alone.
    EXPECT_EQ(audio->soundingCount(), 3);
    h.stepSeconds(0.6);
    EXPECT_EQ(audio->soundingCount(), 1) << "the one-shots end on their own";
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingClipNeverEndsAndItsTimeWraps) {
    source->setClip("piece_get");
    source->setLoop(true);
    source->play();
    // The clip lasts 0.5 s, so 1.25 s is two full rounds and 0.25 s of the third.
    h.stepSeconds(1.25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25, 1e-3);
    EXPECT_TRUE(audio->played()[0].loop);
    // A loop has no end of its own, so it takes a stop, which also puts the position back to 0.
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, AudioRunsInRealTimeWhileTheGameIsPaused) {
    source->setClip("piece_get");
    source->play();
    // With the scale at 0 game time stands still, but the 0.6 s of frames still carry the 0.5 s
    // clip past its end.
    Time::setTimeScale(0);
    h.stepSeconds(0.6);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
    source->setClip("music_level");
    source->play();
    // Setting another clip ends the sounding voice and starts nothing; the new clip waits for its
    // own play().
    source->setClip("piece_get");
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->soundingCount(), 0);
}

TEST_F(AudioSourceTest, StopAndDisablingSilenceClipAndOneShots) {
    source->setClip("music_level");
    source->play();
    source->playOneShot("piece_get");
    source->stop();
    EXPECT_EQ(audio->soundingCount(), 0);

    source->play();
    source->playOneShot("piece_get");
    // Deactivating the object disables its component, which must silence the clip and the one-shot
    // alike.
    obj->setActive(false);
    EXPECT_EQ(audio->soundingCount(), 0);
    // Coming back does not resume what was cut off: with playOnAwake left as it was, the source
    // stays quiet until it is played again.
    obj->setActive(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheObjectSilencesIt) {
    source->setClip("music_level");
    // A looping clip cannot run out by itself, so the silence checked below can only come from the
    // destruction.
    source->setLoop(true);
    source->play();
    h.engine().destroy(obj);
    h.step();
    EXPECT_EQ(audio->soundingCount(), 0);
}

TEST_F(AudioSourceTest, MuteAndVolumeReachWhatIsSounding) {
    source->setVolume(0.8f);
    source->setClip("music_level");
    source->play();
    EXPECT_FLOAT_EQ(audio->played()[0].volume, 0.8f);
    // Mute works on the volume and not on the playing state: a one-shot started while muted is
    // recorded at volume 0.
    source->setMute(true);
    EXPECT_TRUE(source->isPlaying()) << "a muted clip still plays";
    source->playOneShot("piece_get");
    EXPECT_FLOAT_EQ(audio->played()[1].volume, 0);
    // Volumes above the range are cut to 1.
    source->setVolume(3);
    EXPECT_FLOAT_EQ(source->volume(), 1);
}

TEST_F(AudioSourceTest, MissingClipPlaysSilentlyAndIsNeverPlaying) {
    source->setClip("no_such_clip");
    // The play is still recorded under the clip's name, so a test can see that a sound was asked
    // for. A clip of length 0 has nothing to play, so the source does not count as playing.
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->count("no_such_clip"), 1);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "'no_such_clip' was not found"));
}

TEST_F(AudioSourceTest, PlayWithoutAClipDoesNothing) {
    source->play();
    // An empty reference is accepted and ignored, and unlike a missing file it leaves no record.
    source->playOneShot(ClipRef{});
    EXPECT_TRUE(audio->played().empty());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    SceneObject* other = h.engine().create("music");
    // The object is inactive before the component is added, which leaves time to set the clip and
    // the flag. Activation is then the moment that starts the sound.
    other->setActive(false);
    auto* s = other->addComponent<AudioSource>();
    s->setClip("music_level");
    s->playOnAwake = true;
    EXPECT_TRUE(audio->played().empty());
    other->setActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, ACloneKeepsTheSettingsButPlaysNothing) {
    source->setClip("music_level");
    source->setLoop(true);
    source->setVolume(0.3f);
    source->play();
    // The copy takes clip, loop and volume, but not the voice that is sounding. Were the voice
    // shared, stopping the twin would silence the original, which the last check rules out.
    SceneObject* copy = h.engine().instantiate(obj);
    auto* twin = copy->getComponent<AudioSource>();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->clip(), source->clip());
    EXPECT_TRUE(twin->loop());
    EXPECT_FLOAT_EQ(twin->volume(), 0.3f);
    EXPECT_FALSE(twin->isPlaying());
    twin->stop();
    EXPECT_TRUE(source->isPlaying()) << "stopping the copy leaves the original alone";
}

TEST_F(AudioSourceTest, ListenerVolumeReachesTheBackEnd) {
    Audio::setListenerVolume(0.25f);
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 0.25f);
    // The listener volume is static and outlives the fixture, so it goes back to 1 for the tests
    // that follow.
    Audio::setListenerVolume(1);
}

TEST_F(AudioSourceTest, VoicesOfAReplacedBackEndReadAsFinished) {
    source->setClip("music_level");
    source->play();
    {
        // A second back end takes over while it lives. The source's voice belongs to the first
        // one, so it must read as finished here and not be taken for a voice of the new one. When
        // the block ends the first is in place again, its voice still running.
        testing_support::RecordedAudio other;
        EXPECT_FALSE(source->isPlaying());
    }
    EXPECT_TRUE(source->isPlaying());
}

} // namespace

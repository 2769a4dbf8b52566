// The SDL2_mixer back end on SDL's dummy driver (no speakers needed).
#include <gtest/gtest.h>

#include <cstdlib>

#include "harness/Harness.hpp"
#include "platform/audio/SdlAudio.hpp"
#include "platform_audio/AudioTestSupport.hpp"

using namespace engine;

namespace {

TEST(SdlAudio, PlaysPausesAndStopsOnTheMixer) {
    testing_support::Harness h;
    audio_tests::SoundsFolder sounds;
    // The mixer runs in real time, not on the harness's steps, so the clip is long enough not to
    // end between the checks.
    sounds.writeClip("long", 5.0);
    // SDL reads this variable when audio is opened, so it has to be set before SdlAudio::open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto sdl = SdlAudio::open(error);
    if (!sdl) GTEST_SKIP() << "no audio device: " << error;

    const VoiceId v = sdl->play({AudioClip::load("long"), 1, false, false, "test"});
    EXPECT_TRUE(sdl->isPlaying(v));
    sdl->pause(v);
    EXPECT_FALSE(sdl->isPlaying(v));
    EXPECT_TRUE(sdl->isPaused(v));
    sdl->resume(v);
    EXPECT_TRUE(sdl->isPlaying(v));
    sdl->stop(v);
    EXPECT_FALSE(sdl->isPlaying(v));

    // A silent clip still gives a voice id that can be asked about; it simply reads as not
    // playing.
    const VoiceId silent = sdl->play({AudioClip::load("missing"), 1, false, false, "test"});
    EXPECT_FALSE(sdl->isPlaying(silent));
}

} // namespace

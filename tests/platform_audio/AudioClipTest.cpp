// Clips: length from the WAV header, and broken or missing files as silence.
#include <gtest/gtest.h>

#include "harness/Harness.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/WavHeader.hpp"
#include "platform_audio/AudioTestSupport.hpp"

using namespace engine;
using audio_tests::SoundsFolder;
using audio_tests::wavBytes;

namespace {

// The harness captures the log and the folder redirects clip loading. Both are made anew for each
// test, and the folder empties the clip cache, so a clip or a miss remembered by one test does not
// reach the next.
class AudioClipTest : public ::testing::Test {
protected:
    testing_support::Harness h;
    SoundsFolder sounds;
};

TEST_F(AudioClipTest, LengthComesFromTheHeader) {
    sounds.writeClip("DropSoundFx", 1.5);
    ClipRef clip = AudioClip::load("DropSoundFx");
    EXPECT_FALSE(clip->isSilent());
    EXPECT_NEAR(clip->length(), 1.5, 1e-4);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    // The comparison is between the two references, not between lengths or contents.
    EXPECT_EQ(AudioClip::load("DropSoundFx"), clip) << "clips are loaded once and shared";
}

TEST_F(AudioClipTest, MissingClipIsSilentAndWarnsOnce) {
    ClipRef clip = AudioClip::load("nothing_here");
    // The second request for the same name must stay quiet: the count below is 1 for two loads.
    AudioClip::load("nothing_here");
    EXPECT_TRUE(clip->isSilent());
    EXPECT_EQ(clip->length(), 0);
    EXPECT_EQ(h.log().count("Audio clip 'nothing_here' was not found"), 1);
}

// One damaged file: a label for failure messages, the file's bytes, and a piece of text the
// parser's error has to contain.
struct BrokenWav {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
};

std::vector<BrokenWav> brokenWavs() {
    // Half a second is 11025 frames, so the header promises 22050 data bytes. The halved file is
    // 11047 bytes in all, header included, and the data chunk overruns it.
    auto truncated = wavBytes(0.5);
    truncated.resize(truncated.size() / 2);
    auto notPcm = wavBytes(0.1);
    // Byte 20 is the low byte of the format tag, which wavBytes sets to 1 for PCM.
    notPcm[20] = 3; // IEEE float
    auto noData = wavBytes(0.1);
    // Thirty-six bytes keep the RIFF header (12) and the whole format chunk (24), and cut just
    // where the data chunk would begin.
    noData.resize(36);
    auto zeroRate = wavBytes(0.1);
    // Bytes 24 to 27 hold the sample rate.
    for (int i = 24; i < 28; ++i) zeroRate[static_cast<size_t>(i)] = 0;
    return {{"empty", {}, "not a RIFF/WAVE file"},
            {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE file"},
            {"truncated", truncated, "runs past the end"},
            {"float", notPcm, "not PCM"},
            {"no data", noData, "no data chunk"},
            {"zero rate", zeroRate, "unsupported format"}};
}

TEST_F(AudioClipTest, BrokenFilesAreRefusedWithTheirReasonAndPlayAsSilence) {
    const auto cases = brokenWavs();
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& b = cases[i];
        // Each case goes two ways: straight to the parser, which must give the reason, and through
        // a file and AudioClip::load, which must turn the failure into a silent clip instead of an
        // error.
        WavHeader header;
        std::string error;
        EXPECT_FALSE(parseWavHeader(b.bytes, header, error)) << b.what;
        EXPECT_NE(error.find(b.reason), std::string::npos) << b.what << ": " << error;

        const std::string name = "broken_" + std::to_string(i);
        sounds.write(name, b.bytes);
        EXPECT_TRUE(AudioClip::load(name)->isSilent()) << b.what;
    }
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "could not be read"));
}

TEST_F(AudioClipTest, NamesThatCouldLeaveTheSoundsFolderAreRefused) {
    // Both kinds of slash are refused, and so are the empty name and the parent folder. Each still
    // yields a usable silent clip, so callers need no null check.
    for (const char* name : {"../secret", "a/b", "", "..", "x\\y"}) {
        ClipRef clip = AudioClip::load(name);
        EXPECT_TRUE(clip->isSilent()) << name;
    }
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "not a plain file name"));
}

} // namespace

/*
 * Checks WAV handling from the single sample up to the file on disk. The conversion table pins
 * down toPcm16, which the round trip through encodeWav and decodeWav then uses for its expected
 * values. The refusal cases each damage a valid encoded clip in one place, apart from the empty
 * one, and the last two tests cover writeWav in the temporary folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "tools/soundgen/Wav.hpp"

using namespace soundgen;

TEST(Wav, SamplesConvertWithClippingNotWrapping) {
    struct Case {
        float in;
        int out;
    };
    // Full scale is 32767 both ways, so -1 gives -32767, and 0.5 gives 16383.5, rounded up to
    // 16384. NaN needs its own case because it compares false against both limits.
    const Case cases[] = {{0.0f, 0},         {0.5f, 16384},      {1.0f, 32767},  {-1.0f, -32767},
                          {1.7f, 32767},     {-4.0f, -32767},    {1e30f, 32767}, {-1e30f, -32767},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {std::numeric_limits<float>::infinity(), 32767}};
    for (const auto& c : cases) EXPECT_EQ(toPcm16(c.in), c.out) << "input " << c.in;
}

TEST(Wav, EncodedFileDecodesToTheSameSamples) {
    const std::vector<float> in = {0.0f, 0.25f, -0.25f, 1.0f, -1.0f, 0.001f};
    const auto bytes = encodeWav(in, 22050);
    ASSERT_EQ(bytes.size(), 44u + 2 * in.size());
    WavInfo info;
    std::string err;
    ASSERT_TRUE(decodeWav(bytes, info, err)) << err;
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.sampleRate, 22050);
    EXPECT_EQ(info.bitsPerSample, 16);
    ASSERT_EQ(info.samples.size(), in.size());
    // Compared after conversion because 16 bits cannot hold the floats exactly: 0.001 is 32.767
    // steps.
    for (std::size_t i = 0; i < in.size(); ++i) EXPECT_EQ(info.samples[i], toPcm16(in[i]));
}

TEST(Wav, BrokenFilesAreRefused) {
    const auto good = encodeWav({0.1f, 0.2f, 0.3f, 0.4f}, 22050);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 3)});
    auto notRiff = good;
    notRiff[0] = 'X';
    cases.push_back({"not RIFF", notRiff});
    auto bigChunk = good;
    // The length is little-endian, so these two low bytes claim 65535 bytes where 8 follow.
    bigChunk[40] = 0xff;  // data length far past the end
    bigChunk[41] = 0xff;
    cases.push_back({"data runs past end", bigChunk});
    auto notPcm = good;
    notPcm[20] = 3;  // float format
    cases.push_back({"not PCM", notPcm});
    for (const auto& c : cases) {
        WavInfo info;
        std::string err;
        EXPECT_FALSE(decodeWav(c.bytes, info, err)) << c.what;
        EXPECT_FALSE(err.empty()) << c.what;
    }
}

TEST(Wav, FailedWriteReportsAndLeavesNoFile) {
    const auto dir = std::filesystem::temp_directory_path() / "soundgen_wav_test_missing_dir";
    // Clears leftovers of an earlier run, so the parent folder is certain to be missing.
    std::filesystem::remove_all(dir);
    const auto path = (dir / "x.wav").string();
    std::string err;
    EXPECT_FALSE(writeWav(path, {0.1f}, 22050, err));
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(Wav, WrittenFileReplacesAnOlderOne) {
    const auto path = (std::filesystem::temp_directory_path() / "soundgen_wav_test.wav").string();
    std::string err;
    ASSERT_TRUE(writeWav(path, std::vector<float>(100, 0.5f), 22050, err)) << err;
    // The shorter second write shows that no old bytes remain: 244 bytes must become 64.
    ASSERT_TRUE(writeWav(path, std::vector<float>(10, 0.5f), 22050, err)) << err;
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 20u);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    std::filesystem::remove(path);
}

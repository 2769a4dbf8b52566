// The generator's catalogue and the clips it wrote at build time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "tools/soundgen/Effects.hpp"
#include "tools/soundgen/Music.hpp"
#include "tools/soundgen/Synth.hpp"
#include "tools/soundgen/Wav.hpp"

using namespace soundgen;
namespace fs = std::filesystem;

namespace {

// Every named entry of the sound player; a scene fills each from the clip
// of the same name, so a missing one would be a silent sound in the game.
const char* const kPlayerEntries[] = {
    "gameOverSoundFx", "switchSoundFx", "DropSoundFx", "matchSoundFx", "specialMatchSoundFx", "badMoveSoundFx",
    "arrowSoundFx", "bombSoundFx", "matchFiveSoundFx", "matchSixSoundFx", "rockPanelHitFx", "chocolatePanelHitFx",
    "frostPanelHitFx", "shadedPanelHitFx", "icePanelHitFx", "lockedPanelHitFx", "jellyPanelHitFx",
    "colorJellyPanelHitFx", "chritmasTreeHitFx", "convertingSpecialFx", "treasureCollectedFx", "treasureLostFx",
    "comboLowFx", "comboMidFx", "comboHighFx", "comboHighestFx", "misssionComplateOne", "transitionsStar",
    "noMoveOrNoTime", "button_click_ok", "button_click_canel", "button_click_select", "coin_use", "level_lose",
    "level_win", "panel_up", "panel_down", "Produce_fanwei", "Produce_tongpei", "Produce_zhixian", "get_OneStar",
    "piece_get", "game_prop1", "game_prop2", "game_prop3", "game_prop4", "game_prop5", "game_merge",
    "randomMonster_move", "game_jarin", "button_click", "Lucky_get", "girl_happy", "girl_fail", "girl_idle",
    "girl_combo", "game_bearHit", "game_bearDead", "game_bearAttack", "game_petmagic", "game_reward", "egg_sleep",
    "egg_shake", "pet_fly", "pet_comeIn", "resetBoardRecover", "resetBoardRelease", "chongwuchoujiang"};

// A set drops repeats, so a name used twice, in one list or across both, makes the result smaller
// than the two lists together. The first test below relies on that.
std::set<std::string> catalogueNames() {
    std::set<std::string> names;
    for (const auto* list : {&effects(), &musicTracks()})
        for (const auto& c : *list) names.insert(c.name);
    return names;
}

// A missing file yields no bytes, which decodeWav refuses, so the failure is reported here with
// the path. It does not stop the test: the caller still gets a WavInfo, perhaps without samples.
WavInfo readClip(const std::string& name) {
    const fs::path p = fs::path(GAME_GENERATED_DIR) / "sounds" / (name + ".wav");
    std::ifstream in(p, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WavInfo info;
    std::string err;
    EXPECT_TRUE(decodeWav(bytes, info, err)) << p << ": " << err;
    return info;
}

// Gives 0 for no samples. Each value is widened to int first because the magnitude of -32768 does
// not fit in 16 bits.
int peak(const std::vector<std::int16_t>& s) {
    int m = 0;
    for (auto v : s) m = std::max(m, std::abs(static_cast<int>(v)));
    return m;
}

}  // namespace

TEST(SoundCatalogue, HasEveryPlayerEntryOnceAndAClipPerPet) {
    const auto names = catalogueNames();
    std::size_t total = effects().size() + musicTracks().size();
    EXPECT_EQ(names.size(), total) << "two clips share a name";
    for (const char* e : kPlayerEntries) EXPECT_TRUE(names.count(e)) << e;
    for (int i = 1; i <= 11; ++i) {
        char n[32];
        std::snprintf(n, sizeof n, "PetSounds_%02d", i);
        EXPECT_TRUE(names.count(n)) << n;
    }
    // The level scene needs three music clips: boss, monster, the rest.
    for (const char* m : {"music_boss", "music_monster", "music_level", "music_menu", "music_map"})
        EXPECT_TRUE(names.count(m)) << m;
}

TEST(SoundCatalogue, SynthesisIsDeterministic) {
    for (const auto* list : {&effects(), &musicTracks()}) {
        for (const auto& c : *list) {
            // The two runs are compared float for float, with no tolerance, so state carried over
            // from the first make() or differently seeded noise would show up here.
            const auto a = c.make().samples();
            const auto b = c.make().samples();
            EXPECT_TRUE(a == b) << c.name;
        }
    }
}

TEST(SoundCatalogue, ComboStepsRiseInPitch) {
    // Count zero crossings of the first 50 ms: a higher note crosses more.
    auto crossings = [](const std::string& name) {
        for (const auto& c : effects()) {
            if (c.name != name) continue;
            const auto s = c.make().samples();
            int n = 0;
            // Zero counts as not negative, so 0.2, 0, -0.1 is one crossing, not two. A steady 440
            // Hz tone makes about 44 in this window. The minimum keeps a shorter clip in bounds.
            for (std::size_t i = 1; i < std::min<std::size_t>(s.size(), kRate / 20); ++i)
                if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
            return n;
        }
        // ADD_FAILURE records the failure without leaving the lambda, so a value must still be
        // returned.
        ADD_FAILURE() << "no clip " << name;
        return 0;
    };
    EXPECT_LT(crossings("match_1"), crossings("match_4"));
    EXPECT_LT(crossings("match_4"), crossings("match_8"));
}

// The same note goes into two buffers that differ only in the loop flag. It is placed at 0.09 in a
// buffer of 0.1, so its tail runs past the end and only the looping buffer may have sound at its
// start.
TEST(SynthBuffer, LoopingBufferWrapsTailsOntoItsStart) {
    Buffer loop(0.1, true);
    loop.note({0.09, 0.05, 440, 0, Wave::Sine, 0.5, {0.0, 0.0, 0.0}});
    Buffer plain(0.1, false);
    plain.note({0.09, 0.05, 440, 0, Wave::Sine, 0.5, {0.0, 0.0, 0.0}});
    float loopHead = 0, plainHead = 0;
    // Absolute values are summed because the two halves of a wave would otherwise cancel out. The
    // sum is exactly zero only if every sample looked at is zero.
    for (int i = 0; i < kRate / 50; ++i) {
        loopHead += std::fabs(loop.samples()[static_cast<std::size_t>(i)]);
        plainHead += std::fabs(plain.samples()[static_cast<std::size_t>(i)]);
    }
    EXPECT_GT(loopHead, 1.0f);
    EXPECT_EQ(plainHead, 0.0f);
}

// Silence has a peak of 0, so a gain worked out as target over peak would divide by zero. The
// resulting NaN is unequal to 0.0f and would fail the comparison.
TEST(SynthBuffer, NormalisingSilenceLeavesSilence) {
    Buffer b(0.05);
    b.normalise(0.8);
    for (float v : b.samples()) ASSERT_EQ(v, 0.0f);
}

TEST(GeneratedSounds, EveryClipIsAPlayableMonoFile) {
    for (const auto& c : effects()) {
        SCOPED_TRACE(c.name);
        const auto w = readClip(c.name);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.sampleRate, kRate);
        EXPECT_GT(w.samples.size(), static_cast<std::size_t>(kRate / 50));
        EXPECT_LE(w.samples.size(), static_cast<std::size_t>(kRate * 2));
        const int p = peak(w.samples);
        EXPECT_GT(p, 3000) << "nearly silent";
        // toPcm16 caps loud input at 32767, so a peak of that value means a sample reached the
        // limit.
        EXPECT_LT(p, 32767) << "clipped";
    }
}

TEST(GeneratedSounds, MusicLoopsAreShortAndSeamless) {
    for (const auto& c : musicTracks()) {
        SCOPED_TRACE(c.name);
        const auto w = readClip(c.name);
        const double seconds = static_cast<double>(w.samples.size()) / kRate;
        EXPECT_GE(seconds, 8.0);
        EXPECT_LE(seconds, 20.0);
        // Ends the test for a clip that came back empty, since front() and back() are undefined on
        // an empty vector.
        ASSERT_GT(w.samples.size(), 2u);
        // The step from the last sample back to the first must be no bigger
        // than the steps inside the clip, or the loop clicks.
        int maxStep = 0;
        // The 16-bit values are promoted to int before subtracting, so a swing from -32767 to
        // 32767 gives 65534 and does not wrap.
        for (std::size_t i = 1; i < w.samples.size(); ++i)
            maxStep = std::max(maxStep, std::abs(w.samples[i] - w.samples[i - 1]));
        EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), maxStep);
        EXPECT_GT(peak(w.samples), 3000);
    }
}

// The sounds the specials play, through the level's sound player.
#include <functional>

#include <gtest/gtest.h>

#include "harness/RecordedAudio.hpp"
#include "tests/kinds/KindsTestSupport.hpp"

using namespace kinds_tests;

namespace {

// One action and the name of the sound entry it must cause.
struct SoundCase {
    const char* name;
    std::function<void(Fixture&)> act;
    const char* entry;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

std::vector<SoundCase> soundCases() {
    // The cells are marked active by hand because the match pass starts from active cells. A run
    // of 4 makes a striped piece and a run of 5 a colour bomb. The cases capture this helper by
    // copy, since it is gone once the function returns.
    auto makeRun = [](Fixture& f, int length) {
        for (int x = 0; x < length; ++x) {
            f.put(x, 3, Normal, 5);
            f.cell(x, 3)->isActive = true;
        }
        f.gm->boardChecker();
    };
    // The three reshuffle cases repeat one action and each look for a different one of its sounds.
    return {
        {"StripedPieceMadeByAMatch", [=](Fixture& f) { makeRun(f, 4); }, "game_merge"},
        {"ColourBombMadeByAMatch", [=](Fixture& f) { makeRun(f, 5); }, "game_merge"},
        {"StripedLine", [](Fixture& f) { f.put(3, 3, Horizontal, 1); f.hit(3, 3); }, "arrowSoundFx"},
        {"BombBlast", [](Fixture& f) { f.put(3, 3, Bomb, 1); f.hit(3, 3); }, "bombSoundFx"},
        {"ColourBombClearing", [](Fixture& f) { f.put(3, 3, Five, 0); f.hit(3, 3); }, "matchFiveSoundFx"},
        {"ColourBombWithStriped", [](Fixture& f) { f.put(3, 3, Five, 0); f.put(4, 3, Vertical, 1); f.swap({3, 3}, {4, 3}); },
         "specialMatchSoundFx"},
        {"SixMatchWave", [](Fixture& f) { f.put(3, 3, Six, 0); f.hit(3, 3); }, "bombSoundFx"},
        {"ReshuffleGather", [](Fixture& f) { f.gm->resetBoardAndPosition(); }, "resetBoardRecover"},
        {"ReshuffleJar", [](Fixture& f) { f.gm->resetBoardAndPosition(); }, "game_jarin"},
        {"ReshuffleRelease", [](Fixture& f) { f.gm->resetBoardAndPosition(); }, "resetBoardRelease"},
    };
}

class SpecialSounds : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SpecialSounds, PlayTheirEntry) {
    // Declared before the fixture, the recorder is in place while the level is built and is
    // destroyed after it.
    testing_support::RecordedAudio audio;
    Fixture f(7, 7);
    GetParam().act(f);
    f.h.stepSeconds(3.5);
    // At least one play is asked for, as an action may play its entry more than once.
    EXPECT_GE(audio->count(GetParam().entry), 1);
}

INSTANTIATE_TEST_SUITE_P(Specials, SpecialSounds, ::testing::ValuesIn(soundCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

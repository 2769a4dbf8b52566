/*
 * Composes background tracks from a handful of settings each. A Style gives tempo, key, chords and
 * seed; compose() turns it into pad, bass, a random-walk lead and optional drums, bar by bar. As
 * with the effects, build() only stores closures, and the audio is made when a Clip's make is
 * called.
 */
#include "tools/soundgen/Music.hpp"

#include <array>

namespace soundgen {

namespace {

struct Style {
    double bpm;
    int root;                  // MIDI note of the key
    bool minor;
    std::array<int, 4> chords; // scale degrees (0-based) of the four bars
    int bars;                  // a multiple of 4
    Wave lead;
    double swing;              // 0 straight, up to 0.3
    bool drums;
    std::uint32_t seed;
};

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

int scaleNote(const Style& s, int degree) {
    const int* sc = s.minor ? kMinor : kMajor;
    // Rounds down for negative degrees too, where plain division would round towards zero and
    // leave a negative index. Degree -1 gives octave -1 and index 6, the seventh just below the
    // root.
    int oct = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int d = degree - oct * 7;
    return s.root + 12 * oct + sc[d];
}

Buffer compose(const Style& s) {
    // At 100 bpm a beat is 0.6 s and a bar 2.4 s, so four bars last 9.6 s.
    const double beat = 60.0 / s.bpm;
    const double bar = beat * 4;
    Buffer b(bar * s.bars, true);
    Noise rng(s.seed);
    for (int i = 0; i < s.bars; ++i) {
        const double t0 = i * bar;
        const int chord = s.chords[static_cast<std::size_t>(i % 4)];
        // pad: the chord's triad, held for the bar
        for (int k : {0, 2, 4})
            b.note({t0, bar, midiToHz(scaleNote(s, chord + k)), 0, Wave::Triangle, 0.07, {0.08, 0.2, 0}});
        // bass: root on the beats, fifth on the off-beats
        for (int q = 0; q < 4; ++q) {
            const int deg = q % 2 == 0 ? chord : chord + 4;
            b.note({t0 + q * beat, beat * 0.9, midiToHz(scaleNote(s, deg) - 24), 0, Wave::Sine, 0.32, {0.005, 0.08, 2}});
        }
        // lead: eighth notes walking around the chord tones, with rests
        int deg = chord + 7;
        for (int e = 0; e < 8; ++e) {
            // One draw per eighth, rests included. A rest leaves deg alone, so the walk resumes
            // where it stopped.
            const double r = rng.next();
            if (r < -0.55) continue;
            const int step = r < 0 ? -1 : (r < 0.5 ? 1 : 2);
            deg += step;
            // Folds the walk back into chord + 4 to chord + 11. On chord 0, 11 plus 2 gives 13 and
            // becomes 9; 4 minus 1 gives 3 and becomes 6.
            if (deg > chord + 11) deg -= 4;
            if (deg < chord + 4) deg += 3;
            // Swing delays only the odd eighths: with a 0.6 s beat and 0.25 swing, the second
            // falls at 0.375 s instead of 0.3 s.
            const double at = t0 + e * beat / 2 + (e % 2 ? s.swing * beat / 2 : 0);
            b.note({at, beat * 0.45, midiToHz(scaleNote(s, deg)), 0, s.lead, 0.16, {0.005, 0.06, 5}});
        }
        // Ends the bar for drumless tracks, so parts meant for every track belong above this line.
        if (!s.drums) continue;
        for (int q = 0; q < 4; ++q) {
            const double at = t0 + q * beat;
            if (q % 2 == 0) b.note({at, 0.15, 150, 45, Wave::Sine, 0.45, {0.001, 0.05, 18}});
            else b.noise(at, 0.12, 0.22, 3500, 1500, {0.001, 0.06, 20}, s.seed + static_cast<std::uint32_t>(i * 4 + q));
            // The 999 offset keeps these seeds apart from the ones used on beats two and four.
            b.noise(at + beat / 2, 0.04, 0.08, 9000, 8000, {0.001, 0.02, 40}, s.seed + 999u + static_cast<std::uint32_t>(i * 4 + q));
        }
    }
    b.normalise(0.7);
    return b;
}

std::vector<Clip> build() {
    struct Track {
        const char* name;
        const char* meaning;
        Style style;
    };
    const Track tracks[] = {
        {"music_menu", "menu and loading scenes: light and bouncy",
         {112, 60, false, {0, 5, 3, 4}, 4, Wave::Triangle, 0.2, false, 101}},
        {"music_map", "level map: relaxed stroll",
         {100, 65, false, {0, 3, 4, 0}, 4, Wave::Sine, 0.25, true, 202}},
        {"music_level", "ordinary levels (level clip 2)",
         {124, 62, false, {0, 4, 5, 3}, 8, Wave::Square, 0.1, true, 303}},
        {"music_monster", "monster levels (level clip 1): sneaky minor",
         {116, 57, true, {0, 5, 3, 4}, 8, Wave::Triangle, 0.15, true, 404}},
        {"music_boss", "boss, bear and time levels (level clip 0): urgent",
         {140, 55, true, {0, 5, 6, 4}, 8, Wave::Saw, 0.0, true, 505}},
    };
    std::vector<Clip> out;
    for (const auto& t : tracks) {
        // Copied because tracks is a local array that no longer exists when the clip is rendered.
        const Style s = t.style;
        out.push_back({t.name, t.meaning, [s] { return compose(s); }});
    }
    return out;
}

}  // namespace

const std::vector<Clip>& musicTracks() {
    static const std::vector<Clip> all = build();
    return all;
}

}  // namespace soundgen

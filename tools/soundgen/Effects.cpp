/*
 * Synthesises short game sounds in code, so a clip is a recipe of notes and noise bursts instead
 * of a recording. Small helpers add voices to a Buffer, the catalogue functions combine them into
 * named recipes, and build() gathers those into one list that effects() keeps for the whole run.
 * Nothing is rendered while the list is built: a Clip holds a closure, and calling its make
 * creates the Buffer, runs the recipe and normalises the result. Times inside a recipe are seconds
 * from the start of its clip, and noise seeds are fixed numbers written beside the sounds.
 */
#include "tools/soundgen/Effects.hpp"

#include <cstdio>
#include <initializer_list>

namespace soundgen {

namespace {

// Building blocks -----------------------------------------------------------

void tone(Buffer& b, double at, double len, double midi, Wave w, double vol, double decay = 6, double att = 0.004) {
    // The cap of a third of the length matters for short tones: a 0.05 s click gets about 0.017 s
    // here, while tones of 0.15 s or longer get the full 0.05 s.
    b.note({at, len, midiToHz(midi), 0, w, vol, {att, std::min(0.05, len / 3), decay}});
}

void sweep(Buffer& b, double at, double len, double hz0, double hz1, Wave w, double vol, double decay = 0) {
    // Unlike tone, this takes frequencies in hertz, not MIDI notes, and len / 3 has no upper cap,
    // so a 0.9 s sweep gets 0.3 s. The default decay of 0 suits long glides; percussive callers
    // pass their own value.
    b.note({at, len, hz0, hz1, w, vol, {0.004, len / 3, decay}});
}

// Notes start step seconds apart but last len seconds, so with the defaults they overlap and blur
// into a chord. The list order is the playing order: a falling list gives a falling figure. An
// empty list adds nothing.
void arp(Buffer& b, double at, double step, std::initializer_list<double> midis, Wave w, double vol,
         double len = 0.18, double decay = 8) {
    double t = at;
    for (double m : midis) {
        tone(b, t, len, m, w, vol, decay);
        // A quiet sine one octave up (12 semitones, a quarter of the volume) brightens each note
        // whatever wave the caller chose.
        tone(b, t, len, m + 12, Wave::Sine, vol * 0.25, decay);
        t += step;
    }
}

// A bell: a sine with two quieter inharmonic partials.
void bell(Buffer& b, double at, double midi, double vol, double len = 0.6) {
    // Higher partials are quieter, shorter and decay faster, as in struck metal. A 1000 Hz bell of
    // 0.6 s gets 2760 Hz for 0.42 s and 5400 Hz for 0.3 s; whole-number ratios would sound like an
    // ordinary pitched tone instead.
    const double hz = midiToHz(midi);
    b.note({at, len, hz, 0, Wave::Sine, vol, {0.002, 0.05, 5}});
    b.note({at, len * 0.7, hz * 2.76, 0, Wave::Sine, vol * 0.3, {0.002, 0.05, 9}});
    b.note({at, len * 0.5, hz * 5.4, 0, Wave::Sine, vol * 0.12, {0.002, 0.03, 14}});
}

void thud(Buffer& b, double at, double vol) {
    // The quick fall from 190 to 60 Hz gives the weight, and the 0.05 s noise burst adds the
    // contact. The noise seed is fixed, so thuds differ only in time and volume.
    sweep(b, at, 0.14, 190, 60, Wave::Sine, vol, 14);
    b.noise(at, 0.05, vol * 0.3, 900, 200, {0.001, 0.03, 30}, 11);
}

void boom(Buffer& b, double at, double vol, double len, std::uint32_t seed) {
    // The low sweep stops at 60% of the length and leaves the noise to form the tail. In the 0.78
    // s bomb the sweep lasts 0.468 s. The caller picks the seed so that explosions need not share
    // the same noise.
    sweep(b, at, len * 0.6, 110, 35, Wave::Sine, vol, 4);
    b.noise(at, len, vol * 0.9, 4000, 150, {0.002, len * 0.6, 3.5}, seed);
}

void zap(Buffer& b, double at, double vol, double hz0, double hz1, double len) {
    sweep(b, at, len, hz0, hz1, Wave::Saw, vol * 0.6, 3);
    // The second voice runs at 1.5 times the first, a fifth higher, through the whole slide: 1400
    // to 180 Hz is doubled by 2100 to 270 Hz. Change both sweeps together or the interval drifts.
    sweep(b, at, len, hz0 * 1.5, hz1 * 1.5, Wave::Square, vol * 0.25, 3);
    b.noise(at, len, vol * 0.35, 6000, 800, {0.002, len / 2, 4}, 23);
}

void click(Buffer& b, double midi, double vol) {
    // A click has no start time and always begins at 0. The 0.001 s attack replaces tone's default
    // 0.004 s because a slower start would take the snap out of so short a sound.
    tone(b, 0, 0.05, midi, Wave::Square, vol * 0.6, 40, 0.001);
    b.noise(0, 0.015, vol * 0.4, 8000, 3000, {0.0005, 0.01, 0}, 5);
}

void whoosh(Buffer& b, double len, double c0, double c1, double vol, std::uint32_t seed) {
    // The attack grows with the length, so the noise swells instead of striking: 0.18 s gives a
    // 0.072 s rise. With c0 below c1 the rush opens upwards, and swapping them makes it close.
    b.noise(0, len, vol, c0, c1, {len * 0.4, len * 0.5, 0}, seed);
}

void sparkle(Buffer& b, double at, double len, double vol, std::uint32_t seed) {
    // The generator is local, so a sparkle depends only on its arguments and not on what was
    // rendered before it.
    Noise r(seed);
    // Grains start every 0.035 s and last 0.08 s, so about two sound at once and the last can ring
    // past at + len. For at 0.2 and len 0.4 there are 12 grains, the last from 0.585 to 0.665 s.
    for (double t = at; t < at + len; t += 0.035) {
        // A draw of -1 maps to note 88 and a draw of 1 to note 98, with fractional notes between.
        // Pitch is drawn before volume, so swapping or adding draws changes every later grain.
        const double m = 88 + 10 * (r.next() + 1) / 2;
        tone(b, t, 0.08, m, Wave::Sine, vol * (0.6 + 0.4 * r.next()), 30);
    }
}

// A voice-like chirp: vibrato on a triangle sounds like a little cry.
void chirp(Buffer& b, double at, double len, double hz0, double hz1, double vol, double vib = 0.8) {
    b.note({at, len, hz0, hz1, Wave::Triangle, vol, {0.01, len / 3, 0}, vib, 9});
    // The overtone doubles both ends of the slide and shares the vibrato, so it stays exactly an
    // octave above the main voice.
    b.note({at, len, hz0 * 2, hz1 * 2, Wave::Sine, vol * 0.3, {0.01, len / 3, 0}, vib, 9});
}

void growl(Buffer& b, double at, double len, double hz0, double hz1, double vol) {
    // Compared with chirp, the raw saw wave and the larger vibrato values (1.5 and 14 against 0.8
    // and 9) make this rough instead of sweet. The low noise underneath adds breath.
    b.note({at, len, hz0, hz1, Wave::Saw, vol, {0.03, len / 3, 0}, 1.5, 14});
    b.noise(at, len, vol * 0.3, 600, 300, {0.03, len / 3, 0}, 77);
}

void fanfare(Buffer& b, std::initializer_list<double> melody, double step, double vol) {
    double t = 0;
    for (double m : melody) {
        // Notes last 1.6 steps, so they run into each other: with a step of 0.12 s each lasts
        // 0.192 s and overlaps the next by 0.072 s. The triangle doubles the tune an octave lower.
        tone(b, t, step * 1.6, m, Wave::Square, vol * 0.5, 3);
        tone(b, t, step * 1.6, m - 12, Wave::Triangle, vol * 0.5, 3);
        t += step;
    }
}

Buffer make(double seconds, const std::function<void(Buffer&)>& f, double peak = 0.8) {
    Buffer b(seconds);
    f(b);
    // Normalising must follow the whole recipe, since later voices add to the level. Volumes
    // inside a recipe therefore only balance its own voices; how loud one clip is against another
    // is set by peak.
    b.normalise(peak);
    return b;
}

// The catalogue as it is written: each entry's name, its line for the manifest, its length in
// seconds, how it sounds and the peak it is normalised to.
struct Catalogue {
    std::vector<Clip> clips;
    // Makes a catalogue read as a list of add(...) calls. Entries keep call order, and a repeated
    // name is not detected here.
    void operator()(std::string name, std::string meaning, double len, std::function<void(Buffer&)> f,
                    double peak = 0.8) {
        // The closure owns copies of the length, recipe and peak because it runs long after this
        // call has returned. The same copies serve every call, so a clip can be rendered more than
        // once.
        clips.push_back({std::move(name), std::move(meaning), [len, f, peak] { return make(len, f, peak); }});
    }
};

// Board and kinds
void boardClips(Catalogue& add) {
    add("switchSoundFx", "two pieces swap", 0.2, [](Buffer& b) {
        whoosh(b, 0.18, 800, 4000, 0.5, 3);
        sweep(b, 0.02, 0.12, 500, 900, Wave::Sine, 0.4, 8);
    }, 0.6);
    add("badMoveSoundFx", "a swap that makes no line swings back", 0.32, [](Buffer& b) {
        // Two low notes falling five semitones, with a 0.02 s gap between them, read as a refusal.
        tone(b, 0, 0.13, 57, Wave::Square, 0.5, 10);
        tone(b, 0.15, 0.16, 52, Wave::Square, 0.5, 10);
    }, 0.6);
    add("DropSoundFx", "a piece lands (soft thud)", 0.16, [](Buffer& b) { thud(b, 0, 0.8); }, 0.55);
    add("matchSoundFx", "a plain run of three", 0.3, [](Buffer& b) { arp(b, 0, 0.04, {72, 76, 79}, Wave::Triangle, 0.5); });
    add("specialMatchSoundFx", "colour bomb swapped with a striped piece", 1.0, [](Buffer& b) {
        // The six notes start at 0 to 0.25 s, so the zap at 0.3 s falls on the next step of the
        // same rhythm.
        arp(b, 0, 0.05, {72, 76, 79, 84, 88, 91}, Wave::Square, 0.35);
        zap(b, 0.3, 0.6, 1500, 200, 0.6);
    });
    add("arrowSoundFx", "a striped piece fires its line", 0.45, [](Buffer& b) { zap(b, 0, 0.8, 1400, 180, 0.42); });
    add("bombSoundFx", "a bomb explodes", 0.8, [](Buffer& b) { boom(b, 0, 1, 0.78, 91); }, 0.9);
    add("matchFiveSoundFx", "a colour bomb clears a colour", 1.0, [](Buffer& b) {
        sweep(b, 0, 0.7, 300, 2400, Wave::Triangle, 0.5, 1);
        sparkle(b, 0.2, 0.7, 0.3, 41);
    });
    add("matchSixSoundFx", "the six-match wave", 1.3, [](Buffer& b) {
        sweep(b, 0, 0.9, 200, 2000, Wave::Saw, 0.4, 1);
        boom(b, 0.4, 0.6, 0.8, 17);
        sparkle(b, 0.5, 0.7, 0.3, 43);
    });
    add("rockPanelHitFx", "jelly, rock, tree, colour jelly or flower hit", 0.25, [](Buffer& b) {
        b.noise(0, 0.2, 0.8, 5000, 900, {0.001, 0.1, 18}, 7);
        sweep(b, 0, 0.12, 240, 90, Wave::Sine, 0.6, 20);
    });
    add("chocolatePanelHitFx", "chocolate hit (soft crunch)", 0.25, [](Buffer& b) {
        b.noise(0, 0.22, 0.8, 1800, 400, {0.002, 0.1, 10}, 9);
        sweep(b, 0, 0.15, 320, 150, Wave::Triangle, 0.4, 14);
    });
    add("frostPanelHitFx", "ice cracks", 0.35, [](Buffer& b) {
        b.noise(0, 0.12, 0.7, 9000, 6000, {0.001, 0.05, 25}, 13);
        bell(b, 0.02, 96, 0.35, 0.3);
        bell(b, 0.08, 101, 0.25, 0.25);
    });
    add("shadedPanelHitFx", "the tint under a piece is cleared", 0.25, [](Buffer& b) {
        b.note({0, 0.22, 420, 760, Wave::Sine, 0.6, {0.004, 0.08, 6}, 1.2, 18});
    });
    add("icePanelHitFx", "ice hit (spare entry)", 0.3, [](Buffer& b) {
        b.noise(0, 0.1, 0.7, 9000, 5000, {0.001, 0.05, 25}, 15);
        bell(b, 0.01, 98, 0.3, 0.28);
    });
    add("lockedPanelHitFx", "a lock breaks (metal clink)", 0.45, [](Buffer& b) {
        // The pitches stand at about 1 : 1.43 : 1.85, which is not a harmonic series, so they ring
        // like metal. The third enters 0.06 s late as a small rattle.
        b.note({0, 0.4, 1250, 0, Wave::Sine, 0.5, {0.001, 0.1, 9}});
        b.note({0, 0.35, 1790, 0, Wave::Sine, 0.35, {0.001, 0.1, 12}});
        b.note({0.06, 0.3, 2310, 0, Wave::Sine, 0.25, {0.001, 0.1, 14}});
        b.noise(0, 0.03, 0.4, 9000, 6000, {0.0005, 0.02, 0}, 19);
    });
    add("jellyPanelHitFx", "jelly hit (spare entry)", 0.25, [](Buffer& b) {
        b.note({0, 0.22, 300, 600, Wave::Sine, 0.6, {0.004, 0.08, 6}, 1.5, 16});
    });
    add("colorJellyPanelHitFx", "colour jelly hit (spare entry)", 0.25, [](Buffer& b) {
        b.note({0, 0.22, 500, 900, Wave::Sine, 0.6, {0.004, 0.08, 6}, 1.5, 16});
    });
    add("chritmasTreeHitFx", "tree hit (jingle, spare entry)", 0.5, [](Buffer& b) {
        bell(b, 0, 88, 0.4, 0.4);
        bell(b, 0.07, 91, 0.35, 0.4);
        b.noise(0, 0.3, 0.2, 9000, 7000, {0.001, 0.1, 10}, 21);
    });
    add("treasureCollectedFx", "a treasure reaches its goal cell", 0.7, [](Buffer& b) {
        arp(b, 0, 0.07, {79, 83, 86, 91}, Wave::Triangle, 0.45, 0.3, 5);
        sparkle(b, 0.2, 0.4, 0.2, 29);
    });
    add("treasureLostFx", "a treasure is lost (spare entry)", 0.6, [](Buffer& b) {
        arp(b, 0, 0.1, {74, 70, 67, 62}, Wave::Triangle, 0.45, 0.25, 5);
    });
    // The four combo clips form a ladder: they start on 72, 74, 76 and 77 and have three, four,
    // five and six notes. Keep that order when retuning, so that a bigger combo sounds bigger.
    add("comboLowFx", "combo praise at 4", 0.45, [](Buffer& b) { arp(b, 0, 0.06, {72, 76, 79}, Wave::Square, 0.4, 0.25); });
    add("comboMidFx", "combo praise at 6", 0.55, [](Buffer& b) { arp(b, 0, 0.06, {74, 78, 81, 86}, Wave::Square, 0.4, 0.25); });
    add("comboHighFx", "combo praise at 8", 0.65, [](Buffer& b) {
        arp(b, 0, 0.06, {76, 80, 83, 88, 92}, Wave::Square, 0.4, 0.25);
    });
    add("comboHighestFx", "combo praise at 10 or more", 0.9, [](Buffer& b) {
        arp(b, 0, 0.06, {77, 81, 84, 89, 93, 96}, Wave::Square, 0.4, 0.3);
        sparkle(b, 0.3, 0.5, 0.25, 31);
    });
    add("piece_get", "a goal piece flies into its HUD slot", 0.18, [](Buffer& b) {
        sweep(b, 0, 0.12, 700, 1400, Wave::Sine, 0.6, 10);
        tone(b, 0.05, 0.1, 93, Wave::Sine, 0.3, 20);
    }, 0.6);
    add("game_merge", "a match makes a special piece", 0.6, [](Buffer& b) {
        sweep(b, 0, 0.35, 400, 1600, Wave::Triangle, 0.5, 2);
        arp(b, 0.25, 0.05, {84, 88, 91}, Wave::Sine, 0.4, 0.25);
    });
    add("randomMonster_move", "a wandering monster hops or is hit", 0.3, [](Buffer& b) {
        b.note({0, 0.25, 180, 420, Wave::Square, 0.5, {0.005, 0.08, 4}, 2, 20});
    });
    add("game_jarin", "the reshuffle jar appears", 0.6, [](Buffer& b) {
        sweep(b, 0, 0.5, 1200, 300, Wave::Triangle, 0.5, 2);
        whoosh(b, 0.5, 3000, 600, 0.4, 33);
    });
    add("resetBoardRecover", "pieces gather into the jar", 0.6, [](Buffer& b) {
        // This clip and the next mirror each other: the noise and the four notes rise here and
        // fall there. Change both together to keep them a pair.
        whoosh(b, 0.55, 600, 4000, 0.5, 35);
        arp(b, 0.1, 0.08, {67, 71, 74, 79}, Wave::Sine, 0.3);
    });
    add("resetBoardRelease", "pieces pour back onto the board", 0.6, [](Buffer& b) {
        whoosh(b, 0.55, 4000, 600, 0.5, 37);
        arp(b, 0.1, 0.08, {79, 74, 71, 67}, Wave::Sine, 0.3);
    });
    add("game_bearHit", "the boss or the bear is hit", 0.4, [](Buffer& b) {
        thud(b, 0, 0.8);
        growl(b, 0.03, 0.3, 160, 110, 0.5);
    });
}

// Level HUD and end of level
void levelClips(Catalogue& add) {
    add("convertingSpecialFx", "a piece turns into a special (end bonus, pet)", 0.4, [](Buffer& b) {
        sweep(b, 0, 0.3, 600, 1800, Wave::Sine, 0.5, 3);
        sparkle(b, 0.1, 0.25, 0.25, 45);
    });
    add("misssionComplateOne", "one level goal completed", 0.5, [](Buffer& b) {
        bell(b, 0, 84, 0.5, 0.45);
        bell(b, 0.12, 91, 0.5, 0.4);
    });
    add("transitionsStar", "a star lights in the win dialog", 0.6, [](Buffer& b) {
        bell(b, 0, 88, 0.55, 0.55);
        sparkle(b, 0.05, 0.3, 0.2, 47);
    });
    add("noMoveOrNoTime", "out of moves or time: continue offer", 0.7, [](Buffer& b) {
        for (int i = 0; i < 3; ++i) {
            // Each round is two back-to-back tones lasting 0.2 s and repeats every 0.22 s, which
            // leaves a short gap. The last round starts at 0.44 s and ends at 0.64 s.
            tone(b, i * 0.22, 0.1, 76, Wave::Square, 0.45, 6);
            tone(b, i * 0.22 + 0.1, 0.1, 71, Wave::Square, 0.45, 6);
        }
    });
    // The button clips differ only in pitch: 84 confirms, 72 cancels, 79 chooses, and the menu
    // button uses 81. Their peak of 0.5 keeps such frequent sounds below the default 0.8.
    add("button_click_ok", "HUD button, confirm", 0.08, [](Buffer& b) { click(b, 84, 0.7); }, 0.5);
    add("button_click_canel", "HUD button, cancel", 0.08, [](Buffer& b) { click(b, 72, 0.7); }, 0.5);
    add("button_click_select", "HUD button, choose", 0.08, [](Buffer& b) { click(b, 79, 0.7); }, 0.5);
    add("coin_use", "coins are spent on a continue", 0.4, [](Buffer& b) {
        tone(b, 0, 0.09, 83, Wave::Square, 0.45, 10);
        tone(b, 0.08, 0.3, 88, Wave::Square, 0.45, 6);
        bell(b, 0.08, 100, 0.15, 0.3);
    });
    add("level_lose", "the level is lost", 1.4, [](Buffer& b) {
        // t outlives the loop on purpose: after three steps of 0.32 s it is 0.96, where the final
        // sliding note begins.
        double t = 0;
        for (double m : {67.0, 66.0, 65.0}) {
            b.note({t, 0.34, midiToHz(m), 0, Wave::Saw, 0.45, {0.02, 0.08, 1}, 0.2, 5});
            t += 0.32;
        }
        b.note({t, 0.6, midiToHz(64), midiToHz(62), Wave::Saw, 0.45, {0.02, 0.2, 1}, 0.6, 6});
    });
    add("level_win", "the level is won (fanfare)", 1.5, [](Buffer& b) {
        fanfare(b, {72, 72, 72, 76, 79}, 0.12, 0.7);
        // The closing chord starts at 0.6 s because the fanfare has five notes 0.12 s apart.
        // Adding a note or changing the step means moving these three tones as well.
        tone(b, 0.6, 0.8, 84, Wave::Square, 0.35, 2);
        tone(b, 0.6, 0.8, 76, Wave::Triangle, 0.3, 2);
        tone(b, 0.6, 0.8, 79, Wave::Triangle, 0.3, 2);
        sparkle(b, 0.7, 0.6, 0.2, 49);
    });
    add("panel_up", "a dialog slides in", 0.3, [](Buffer& b) {
        whoosh(b, 0.28, 500, 3500, 0.5, 51);
        sweep(b, 0.05, 0.2, 400, 800, Wave::Sine, 0.25, 6);
    }, 0.55);
    add("panel_down", "a dialog slides out", 0.3, [](Buffer& b) {
        whoosh(b, 0.28, 3500, 500, 0.5, 53);
        sweep(b, 0.05, 0.2, 800, 400, Wave::Sine, 0.25, 6);
    }, 0.55);
    add("girl_happy", "the girl cheers", 0.5, [](Buffer& b) {
        chirp(b, 0, 0.18, 600, 900, 0.5);
        chirp(b, 0.2, 0.25, 700, 1100, 0.5);
    });
    add("girl_fail", "the girl is sad", 0.6, [](Buffer& b) { chirp(b, 0, 0.55, 700, 380, 0.5, 0.5); });
    add("girl_idle", "the girl hums (spare entry)", 0.4, [](Buffer& b) { chirp(b, 0, 0.35, 520, 560, 0.4, 0.4); });
    add("girl_combo", "the girl is amazed (spare entry)", 0.4, [](Buffer& b) { chirp(b, 0, 0.35, 500, 1000, 0.5); });
    add("game_reward", "a reward is granted", 0.9, [](Buffer& b) {
        arp(b, 0, 0.08, {72, 76, 79, 84}, Wave::Triangle, 0.45, 0.3, 4);
        // With notes 0.08 s apart, 0.32 s is where a fifth note would fall, so the bell completes
        // the run.
        bell(b, 0.32, 96, 0.3, 0.5);
    });
    add("gameOverSoundFx", "the game is over (spare entry)", 1.0, [](Buffer& b) {
        arp(b, 0, 0.18, {67, 64, 60, 55}, Wave::Triangle, 0.5, 0.35, 3);
    });
    add("get_OneStar", "a star is earned (spare entry)", 0.5, [](Buffer& b) { bell(b, 0, 88, 0.55, 0.45); });
    add("game_bearDead", "the bear is beaten (spare entry)", 0.9, [](Buffer& b) {
        growl(b, 0, 0.8, 200, 70, 0.6);
    });
    add("game_bearAttack", "the bear attacks (spare entry)", 0.6, [](Buffer& b) {
        growl(b, 0, 0.5, 110, 190, 0.6);
        thud(b, 0.4, 0.6);
    });
}

// Boosters
void boosterClips(Catalogue& add) {
    add("game_prop1", "refresh booster", 0.7, [](Buffer& b) {
        whoosh(b, 0.6, 800, 4000, 0.4, 55);
        arp(b, 0.05, 0.06, {72, 79, 76, 84, 79, 88}, Wave::Sine, 0.3);
    });
    add("game_prop2", "one-cell hammer booster", 0.4, [](Buffer& b) {
        b.note({0, 0.3, 900, 0, Wave::Sine, 0.4, {0.001, 0.08, 14}});
        thud(b, 0, 0.9);
        b.noise(0, 0.08, 0.5, 7000, 2000, {0.001, 0.04, 20}, 57);
    });
    add("game_prop3", "3 by 3 bomb booster", 0.9, [](Buffer& b) { boom(b, 0, 1, 0.88, 59); }, 0.9);
    // Row and column boosters share one recipe and are told apart by direction: the row rises, the
    // column falls.
    add("game_prop4", "row booster", 0.5, [](Buffer& b) { zap(b, 0, 0.8, 600, 2200, 0.45); });
    add("game_prop5", "column booster", 0.5, [](Buffer& b) { zap(b, 0, 0.8, 2200, 500, 0.45); });
}

// Menus and map
void menuClips(Catalogue& add) {
    add("button_click", "shop, menu and map button", 0.08, [](Buffer& b) { click(b, 81, 0.7); }, 0.5);
    add("Lucky_get", "a lucky-wheel prize", 1.0, [](Buffer& b) {
        arp(b, 0, 0.07, {76, 79, 84, 88, 91, 96}, Wave::Square, 0.35, 0.3, 4);
        sparkle(b, 0.4, 0.5, 0.2, 61);
    });
}

// Pets
void petClips(Catalogue& add) {
    add("game_petmagic", "a pet fires its skill", 0.8, [](Buffer& b) {
        b.note({0, 0.6, 400, 1600, Wave::Triangle, 0.45, {0.02, 0.2, 1}, 0.8, 12});
        sparkle(b, 0.2, 0.5, 0.25, 63);
    });
    add("Produce_fanwei", "pet area effect (spare entry)", 0.6, [](Buffer& b) { boom(b, 0, 0.6, 0.5, 65); sparkle(b, 0, 0.4, 0.2, 66); });
    add("Produce_tongpei", "pet same-colour effect (spare entry)", 0.6, [](Buffer& b) {
        sweep(b, 0, 0.5, 300, 1800, Wave::Triangle, 0.5, 1);
    });
    add("Produce_zhixian", "pet line effect (spare entry)", 0.5, [](Buffer& b) { zap(b, 0, 0.7, 1800, 300, 0.45); });
    add("egg_sleep", "the pet egg snoozes", 1.2, [](Buffer& b) {
        // One breath in two halves: the first noise rises from 500 to 900 and the second takes
        // over at 0.6 s from 900 and falls to 400.
        b.noise(0, 0.6, 0.4, 500, 900, {0.25, 0.25, 0}, 67);
        b.noise(0.6, 0.55, 0.3, 900, 400, {0.2, 0.3, 0}, 68);
    }, 0.5);
    add("egg_shake", "the pet egg wobbles", 0.5, [](Buffer& b) {
        for (int i = 0; i < 4; ++i) b.noise(i * 0.11, 0.06, 0.6, 3000, 1500, {0.001, 0.03, 20}, 70u + static_cast<unsigned>(i));
    });
    add("pet_fly", "a pet flies in or out", 0.45, [](Buffer& b) {
        whoosh(b, 0.4, 600, 5000, 0.5, 75);
        sweep(b, 0, 0.35, 500, 1500, Wave::Sine, 0.3, 3);
    });
    add("pet_comeIn", "a pet appears (spare entry)", 0.4, [](Buffer& b) {
        tone(b, 0, 0.06, 84, Wave::Sine, 0.5, 20);
        chirp(b, 0.06, 0.25, 900, 1300, 0.45);
    });
    add("chongwuchoujiang", "the pet draw (drum roll and reveal)", 1.6, [](Buffer& b) {
        // Eighteen hits grow from volume 0.25 to 0.59. The last starts at 0.935 s and ends at
        // 0.985 s, just before the reveal at 1.0 s. Each hit has its own seed, so the roll does
        // not repeat one identical burst.
        for (int i = 0; i < 18; ++i)
            b.noise(i * 0.055, 0.05, 0.25 + 0.02 * i, 2500, 1200, {0.001, 0.03, 30}, 80u + static_cast<unsigned>(i));
        arp(b, 1.0, 0.06, {72, 76, 79, 84}, Wave::Square, 0.4, 0.35, 4);
    });
    // One cry per pet, played by the pet's idle animation.
    for (int i = 0; i < 11; ++i) {
        char name[32];
        // Numbers start at 1 and are padded to two digits, PetSounds_01 to PetSounds_11. The
        // buffer is reused on each pass, which is fine because add receives a std::string built
        // from it.
        std::snprintf(name, sizeof name, "PetSounds_%02d", i + 1);
        const double base = 380 + 70 * i;
        // True for i = 1, 4, 7 and 10, so pets 2, 5, 8 and 11 cry twice. Pet 5 has base 660: it
        // rises from 660 to 990 Hz, then from 792 to 1056 Hz.
        const bool twice = i % 3 == 1;
        // Captured by value: these locals are gone by the time the clip is rendered.
        add(name, "the cry of pet " + std::to_string(i + 1), 0.5, [base, twice, i](Buffer& b) {
            if (i % 2 == 0)
                chirp(b, 0, 0.22, base, base * 1.5, 0.5, 1.0);
            else
                chirp(b, 0, 0.22, base * 1.4, base, 0.5, 0.6);
            if (twice) chirp(b, 0.24, 0.18, base * 1.2, base * 1.6, 0.45, 1.0);
        });
    }
}

// Combo steps and stars: rising pitch so a cascade climbs.
void comboClips(Catalogue& add) {
    for (int n = 1; n <= 8; ++n) {
        // Each match moves the same major triad up a whole tone, from 67, 71, 74 for match_1 to
        // 81, 85, 88 for match_8.
        const double root = 67 + 2 * (n - 1);
        add("match_" + std::to_string(n), "match number " + std::to_string(n) + " of a cascade", 0.35,
            [root](Buffer& b) { arp(b, 0, 0.035, {root, root + 4, root + 7}, Wave::Triangle, 0.5, 0.25); });
    }
    for (int n = 1; n <= 3; ++n) {
        // Stars ring at 84, 87 and 90, and their sparkle grows from 0.15 to 0.3 and 0.45 s, so the
        // third is both highest and longest.
        const double m = 84 + 3 * (n - 1);
        add("star_" + std::to_string(n), "star " + std::to_string(n) + " of the result", 0.7, [m, n](Buffer& b) {
            bell(b, 0, m, 0.55, 0.6);
            sparkle(b, 0.05, 0.15 * n, 0.2, 90u + static_cast<unsigned>(n));
        });
    }
}

std::vector<Clip> build() {
    Catalogue add;
    boardClips(add);
    levelClips(add);
    boosterClips(add);
    menuClips(add);
    petClips(add);
    comboClips(add);
    // The move is needed because clips is a member of add, and returning a member would otherwise
    // copy the whole vector.
    return std::move(add.clips);
}

}  // namespace

const std::vector<Clip>& effects() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<Clip> all = build();
    return all;
}

}  // namespace soundgen

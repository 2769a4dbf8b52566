#pragma once
// The tutorial's hold on the boosters. While a tutorial runs in a level, a
// booster fires only where a booster step of the tutorial points: at the
// first cell of the current step, never while the step waits, and never in a
// step without cells. Swap steps take no booster at all, so a booster can
// neither replace the taught swap nor end the step; the refresh booster,
// which has no cell, never fires during a tutorial.
//
// The tutorial sits above the boosters, so it fills in the two hooks at
// start-up (tutorial/GuidedSwaps); left empty, every booster fires and a
// fired one ends nothing.
namespace game {

class BoosterGate {
public:
    static inline bool (*allowsHook)(int tag, int x, int y) = nullptr;
    static inline void (*firedHook)() = nullptr;

    // May booster `tag` fire at cell (x, y) now? The refresh passes (-1, -1).
    static bool allows(int tag, int x, int y) { return !allowsHook || allowsHook(tag, x, y); }
    // A booster that the gate let through has fired: the step is done.
    static void fired() {
        if (firedHook) firedHook();
    }
};

} // namespace game

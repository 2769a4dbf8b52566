#pragma once
// The tutorial's hold on the boosters. While a tutorial runs in a level
// (Guidedata::guide_state), a booster fires only where a booster step of the
// tutorial points: at the first cell of the current step, never while the
// step waits, and never in a step without cells. Swap steps take no booster
// at all, so a booster can neither replace the taught swap nor end the step;
// the refresh booster, which has no cell, never fires during a tutorial.
namespace game {

class BoosterGate {
public:
    // May booster `tag` fire at cell (x, y) now? The refresh passes (-1, -1).
    static bool allows(int tag, int x, int y);
    // A booster that the gate let through has fired: the step is done.
    static void fired();
};

} // namespace game

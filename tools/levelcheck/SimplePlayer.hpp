#pragma once
// A simple player: it opens a level through the real scene builder on the
// headless harness (no drawing), checks the start position, and plays valid
// swaps chosen by a fixed rule (a swap of two specials first, then the
// lowest swap on the board, leftmost first) until the level shows its
// result. The seed draws the refills, so many seeds give a level's odds.
#include <string>
#include <vector>

namespace levelcheck {

struct PlayResult {
    bool won = false;
    int left = 0;                      // moves (or seconds) left when the level was decided
    std::string unmet;                 // the HUD targets still open at the end ("kind 4: 3 left")
    std::vector<std::string> problems; // what is wrong with the level or its play
};

PlayResult playLevel(int level, unsigned seed);

// A guided level's taught swaps, made one after another from the start as
// the tutorial asks for them: what is wrong ("step 1: ...") when a swap is
// not taken as a move, clears nothing, or leaves the board unsettled.
std::vector<std::string> taughtSwapProblems(int level, unsigned seed);

} // namespace levelcheck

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

PlayResult playLevel(int level, const std::string& file, unsigned seed);

// A guided level played as a new player meets it, from `file`: the tutorial
// runs, each step is awaited on a board at rest, its taught swap made (or
// the next button pressed). What is wrong ("step 1: ..."), or nothing: a
// taught swap that makes no move on the board (the tutorial would hold the
// player), one not taken, clearing nothing or not what it points at, or a
// tutorial that does not end and store itself after its last step.
std::vector<std::string> taughtStepProblems(int level, const std::string& file, unsigned seed);

} // namespace levelcheck

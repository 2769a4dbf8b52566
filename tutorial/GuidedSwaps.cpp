#include "tutorial/GuidedSwaps.hpp"

#include "board/BoardEvents.hpp"
#include "boosters/BoosterGate.hpp"
#include "tutorial/GuideTypeData.hpp"
#include "tutorial/Guidedata.hpp"

namespace game {

namespace {

using ExchangePair = std::array<std::array<int, 2>, 2>;

bool stepRunning() { return Guidedata::guide_state; }

// The running step's exchange pair; null while the step waits for the board
// or when the level and step are outside the tables.
const ExchangePair* runningPair() {
    if (Guidedata::guide_state_waiting) return nullptr;
    const int L = Guidedata::current_level, S = Guidedata::current_guide_level;
    if (L < 0 || L >= GuideTypeData::kLevels || S < 0 || S >= GuideTypeData::kSteps) return nullptr;
    return &GuideTypeData::guidegamelnewplay_exchangepoint[size_t(L)][size_t(S)];
}

// Only the running step's exchange pair, either way round.
bool allowsSwap(const CellRef& pos, const CellRef& partner) {
    const ExchangePair* pair = runningPair();
    if (!pair) return false;
    const CellRef e0{(*pair)[0][0], (*pair)[0][1]}, e1{(*pair)[1][0], (*pair)[1][1]};
    return (pos == e0 && partner == e1) || (pos == e1 && partner == e0);
}

// A whole step has fired; the pause before the next one begins.
void stepTaken() { Guidedata::guide_state_wait = true; }

void introEnded() {
    if (Guidedata::guide_state) Guidedata::guide_change_nextstate = true;
}

// Only at the first cell of a booster step with both its cells set.
bool allowsBooster(int tag, int x, int y) {
    if (!Guidedata::guide_state) return true;
    if (tag == 1) return false;
    const ExchangePair* pair = runningPair();
    if (!pair) return false;
    if (GuideTypeData::level_have_guide[size_t(Guidedata::current_level)] != GuideType::Guide_gameLayerProperty) return false;
    for (const auto& cell : *pair)
        if (cell[0] < 0 || cell[1] < 0) return false;
    return x == (*pair)[0][0] && y == (*pair)[0][1];
}

void boosterFired() {
    if (Guidedata::guide_state) stepTaken();
}

} // namespace

void installGuidedSwaps() {
    TutorialHooks::stepRunning = &stepRunning;
    TutorialHooks::allowsSwap = &allowsSwap;
    TutorialHooks::swapTaken = &stepTaken;
    TutorialHooks::introEnded = &introEnded;
    BoosterGate::allowsHook = &allowsBooster;
    BoosterGate::firedHook = &boosterFired;
}

} // namespace game

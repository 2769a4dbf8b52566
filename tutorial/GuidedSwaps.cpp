#include "tutorial/GuidedSwaps.hpp"

#include "board/BoardEvents.hpp"
#include "tutorial/GuideTypeData.hpp"
#include "tutorial/Guidedata.hpp"

namespace game {

namespace {

bool stepRunning() { return Guidedata::guide_state; }

// Only the running step's exchange pair, either way round, and nothing while
// the step waits for the board.
bool allowsSwap(const CellRef& pos, const CellRef& partner) {
    if (Guidedata::guide_state_waiting) return false;
    const int L = Guidedata::current_level, S = Guidedata::current_guide_level;
    if (L < 0 || L >= GuideTypeData::kLevels || S < 0 || S >= GuideTypeData::kSteps) return false;
    const auto& pair = GuideTypeData::guidegamelnewplay_exchangepoint[size_t(L)][size_t(S)];
    const CellRef e0{pair[0][0], pair[0][1]}, e1{pair[1][0], pair[1][1]};
    return (pos == e0 && partner == e1) || (pos == e1 && partner == e0);
}

void swapTaken() { Guidedata::guide_state_wait = true; }

} // namespace

void installGuidedSwaps() {
    TutorialHooks::stepRunning = &stepRunning;
    TutorialHooks::allowsSwap = &allowsSwap;
    TutorialHooks::swapTaken = &swapTaken;
}

} // namespace game

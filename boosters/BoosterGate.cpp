/*
 * Judges a booster shot against the tutorial's static state, and raises guide_state_wait once a
 * shot has gone through.
 */
#include "boosters/BoosterGate.hpp"

#include "tutorial/GuideTypeData.hpp"
#include "tutorial/Guidedata.hpp"

namespace game {

bool BoosterGate::allows(int tag, int x, int y) {
    if (!Guidedata::guide_state) return true;
    if (Guidedata::guide_state_waiting || tag == 1) return false;
    const int L = Guidedata::current_level, S = Guidedata::current_guide_level;
    // Both indices are checked before they reach the tables below; one out of range refuses the
    // booster.
    if (L < 0 || L >= GuideTypeData::kLevels || S < 0 || S >= GuideTypeData::kSteps) return false;
    if (GuideTypeData::level_have_guide[size_t(L)] != GuideType::Guide_gameLayerProperty) return false;
    const auto& pair = GuideTypeData::guidegamelnewplay_exchangepoint[size_t(L)][size_t(S)];
    // A negative coordinate in either cell refuses, though only the first cell is compared with
    // (x, y).
    for (const auto& cell : pair)
        if (cell[0] < 0 || cell[1] < 0) return false;
    return x == pair[0][0] && y == pair[0][1];
}

void BoosterGate::fired() {
    if (Guidedata::guide_state) Guidedata::guide_state_wait = true;
}

} // namespace game

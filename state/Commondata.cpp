/*
 * Returns the static values to their start-up state, leaving the store alone.
 */
#include "state/Commondata.hpp"

namespace game {

void Commondata::reset() {
    coin_count = 0;
    HeartNumber = 0;
    isGotoBuyCoin = false;
    isGotoPlayPanel = false;
    PieceX = -1;
    PieceY = -1;
    pause = false;
}

} // namespace game

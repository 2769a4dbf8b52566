/*
 * Clears static state that would otherwise carry over: the running level, hooks and drag.
 */
#include "board/BoardStatics.hpp"

#include "board/PieceTracker.hpp"
#include "board/BoardRelay.hpp"
#include "board/RunningLevel.hpp"

namespace game {

void resetBoardStatics() {
    RunningLevel::clear();
    BoardRelay::onPreGameStart();
    PieceTracker::resetDrag();
}

} // namespace game

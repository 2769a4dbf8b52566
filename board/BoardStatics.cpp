#include "board/BoardStatics.hpp"

#include "board/PieceTracker.hpp"
#include "board/QelRelay.hpp"
#include "board/QelUtils.hpp"

namespace game {

void resetBoardStatics() {
    QelUtils::clear();
    QelRelay::onPreGameStart();
    PieceTracker::resetDrag();
}

} // namespace game

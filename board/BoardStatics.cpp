#include "board/BoardStatics.hpp"

#include "board/PieceTracker.hpp"
#include "board/QelRelay.hpp"
#include "board/QelUtils.hpp"
#include "boosters/PropertyData.hpp"
#include "pets/PetGameData.hpp"
#include "tutorial/Guidedata.hpp"

namespace game {

void resetBoardStatics() {
    QelUtils::clear();
    QelRelay::onPreGameStart();
    PieceTracker::resetDrag();
    Guidedata::reset();
    PropertyData::reset();
    PetGameData::reset();
}

} // namespace game

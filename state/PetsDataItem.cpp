#include "state/PetsDataItem.hpp"

#include <algorithm>
#include <limits>

namespace game {

void PetsDataItem::checkLoadedValues() {
    keepInRange(currentPetId, -1, petCount - 1);
    keepShape(allPetsLv, petCount, 1, maxPetLevel);
    keepShape(petUnlockOrNot, petCount, 0, 1);
    keepShape(FirstTakePet, petCount, 0, 1);
    // Read at every level a pet can be upgraded from (1 to 9), so at least ten.
    const auto* authored = std::get_if<engine::IntList>(&petUpdateLvNeedCoin.dataSetValue());
    const std::size_t prices = std::max<std::size_t>(maxPetLevel, authored ? authored->size() : 0);
    keepShape(petUpdateLvNeedCoin, prices, 0, std::numeric_limits<int>::max());
}

} // namespace game

#include "kinds/pieces/PopPieceOff.hpp"

#include "kinds/pieces/ObstaclePieceSupport.hpp"
#include "level/WinningConditions.hpp"

namespace game {

PieceDefinition* PopPieceOff::chanceToSpawnThis(int, int) {
    if (weightedSpawn) return this;
    WinningConditions* wc = obstacle::goals();
    return wc && wc->canSpawnPopOff() ? this : nullptr;
}

} // namespace game

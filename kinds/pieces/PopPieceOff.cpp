/*
 * Offers the closed pop piece to the refill: weightedSpawn answers first, and otherwise the goal
 * board decides.
 */
#include "kinds/pieces/PopPieceOff.hpp"

#include "kinds/GoalBoard.hpp"
#include "kinds/pieces/ObstaclePieceSupport.hpp"

namespace game {

PieceDefinition* PopPieceOff::chanceToSpawnThis(int, int) {
    if (weightedSpawn) return this;
    GoalBoard* goals = obstacle::goals();
    return goals && goals->canSpawnPopOff() ? this : nullptr;
}

} // namespace game

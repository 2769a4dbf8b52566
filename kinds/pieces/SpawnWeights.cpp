/*
 * Draws a refill colour by weight among the active colours and falls back to the manager's uniform
 * colour when the weighted pick gives none.
 */
#include "kinds/pieces/SpawnWeights.hpp"

#include "board/GameManager.hpp"
#include "board/WeightedDraw.hpp"

namespace game {

void SpawnWeights::computeTotalWeight(const GameManager* gm) {
    totalWeight = 0;
    const int active = gm ? gm->NumOfActiveType : 0;
    // Weights past the active colours are ignored: 3, 1, 5 with two active colours gives 4.
    for (int i = 0; i < active && i < int(weights.size()); ++i) totalWeight += weights[size_t(i)];
}

int SpawnWeights::drawColour(const GameManager* gm) {
    const int active = gm ? gm->NumOfActiveType : 0;
    addedWeight = 0;
    selected = weightedPick(weights, size_t(active > 0 ? active : 0));
    if (selected >= 0) return selected;
    return gm ? gm->uniformColour() : 0;
}

} // namespace game

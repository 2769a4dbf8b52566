#pragma once
// The refill weights of a piece kind that may draw its own colours (the
// normal piece, the pop pieces, the coin, the countdown bomb). A weight is a
// true relative chance among the level's active colours; without a positive
// weight there the colour is uniform over them.
#include <vector>

namespace game {

class GameManager;

struct SpawnWeights {
    bool weightedSpawn = false;
    std::vector<int> weights;
    int totalWeight = 0;
    // Working values of the last draw.
    int selected = 0;
    int addedWeight = 0;

    SpawnWeights() { weights.reserve(9); }
    // Sum of the weights of the active colours.
    void computeTotalWeight(const GameManager* gm);
    int drawColour(const GameManager* gm);
};

} // namespace game

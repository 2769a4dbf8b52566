#pragma once
// The base of the coloured obstacle pieces that may enter the board by the
// refill with a colour drawn by their own weights: the pop pieces, the coin
// and the countdown bomb.
#include <string>

#include "kinds/pieces/PowerlessPiece.hpp"
#include "kinds/pieces/SpawnWeights.hpp"

namespace game {

class WeightedSpawnPiece : public PowerlessPiece, public SpawnWeights {
public:
    void start() override { computeTotalWeight(gm()); }
    int skinToUseDuringSpawn(int, int) override { return drawColour(gm()); }
};

// The kinds whose level-file values include weightedSpawn and weights.
bool hasSpawnWeights(const std::string& kindClass);

} // namespace game

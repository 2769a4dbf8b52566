#pragma once
// The open pop piece (kind index 12): it joins the runs of its colour.
// It enters by the refill only on its own weights.
#include "kinds/pieces/PopPiece.hpp"

namespace game {

class PopPieceOn : public PopPiece {
public:
    PieceDefinition* chanceToSpawnThis(int, int) override { return weightedSpawn ? this : nullptr; }
};

} // namespace game

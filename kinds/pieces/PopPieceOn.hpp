#pragma once
// The open pop piece (kind index 12): it joins the runs of its colour.
// It enters by the refill only on its own weights.
#include "kinds/KindSkins.hpp"
#include "kinds/pieces/PopPiece.hpp"

namespace game {

class PopPieceOn : public PopPiece {
public:
    PopPieceOn() {
        skin = skins::perColour("pieces", "pop_on_");
    }
    PieceDefinition* chanceToSpawnThis(int, int) override { return weightedSpawn ? this : nullptr; }
};

} // namespace game

#pragma once
// The closed pop piece (kind index 11): never part of a run, never a hint.
// It enters by the refill on its weights, or by the goal model's pop chance.
#include "kinds/KindSkins.hpp"
#include "kinds/pieces/PopPiece.hpp"

namespace game {

class PopPieceOff : public PopPiece {
public:
    bool isClosedPopPiece() const override { return true; }
    PopPieceOff() {
        skin = skins::perColour("pieces", "pop_off_");
    }
    PieceDefinition* chanceToSpawnThis(int x, int y) override;
};

} // namespace game

#pragma once
// What the two states of the pop piece share. The goal model switches every
// listed pop piece 1 s after each move: open (PopPieceOn, kind index 12)
// after an odd-numbered move, closed (PopPieceOff, index 11) after an even
// one. A pop piece stays listed in the goal model's PopList from its creation
// until it leaves the board, whatever destroys it, and counts for the colour
// goals like a normal piece.
#include "kinds/pieces/WeightedSpawnPiece.hpp"

namespace game {

class PopPiece : public WeightedSpawnPiece {
public:
    void onPieceCreated(GamePiece* gp) override;
    void onPieceDestroyed(GamePiece* gp) override;
    void onPieceDestroyed_sign(GamePiece* gp) override;
    void onPieceDestroyed(GamePiece* gp, float waittime) override;
};

bool isPopPiece(const PieceDefinition* pd);

} // namespace game

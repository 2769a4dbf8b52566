#pragma once
// The treasure: brought down to the level's treasure goal cells, where the
// goal model collects it once it rests there. Runs pass it by and powers
// leave it standing; a treasure that a forced removal takes anywhere else is
// lost uncounted and leaves the goal model's list, so it no longer holds a
// place of the on-screen limit.
#include "kinds/pieces/PowerlessPiece.hpp"

namespace game {

class TreasurePiece : public PowerlessPiece {
public:
    TreasurePiece();
    void onPieceCreated(GamePiece* gp) override;
    // The goal model calls it for a treasure at rest on a goal cell.
    void onPieceDestroyed(GamePiece* gp) override;
    void onPieceDestroyed_sign(GamePiece* gp) override;
    void onPieceDestroyed(GamePiece* gp, float waittime) override;
    PieceDefinition* chanceToSpawnThis(int x, int y) override;
    int skinToUseDuringSpawn(int x, int y) override;

private:
    void lost(GamePiece* gp);
};

} // namespace game

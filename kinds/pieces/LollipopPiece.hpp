#pragma once
// The lollipop (kind index 9): a goal piece no run includes. A match beside
// it, or any power or booster reaching its cell, collects it: the level's
// lollipop count drops by one on every level, and on a lollipop level it flies
// to the HUD. Once collected the piece has no kind, so a second splash of the
// same match finds nothing: a lollipop counts once.
#include "kinds/pieces/PowerlessPiece.hpp"

namespace game {

class LollipopPiece : public PowerlessPiece {
public:
    bool isLollipop() const override { return true; }
    LollipopPiece();
    void splashDamage(Board* board) override;
    // The board leaves a special kind's object to the kind: it goes with the piece.
    void onPieceDestroyed(GamePiece* gp) override;
    void onPieceDestroyed_sign(GamePiece* gp) override;
    void onPieceDestroyed(GamePiece* gp, float waittime) override;
    int skinToUseDuringSpawn(int, int) override { return 0; }
};

} // namespace game

#pragma once
// The wrapped lollipop: a lollipop with one more layer. Its first hit (a
// splash, a power or a booster) unwraps it into a plain lollipop (kind index
// 9) grown in 0.1 s, which the next hit collects.
#include "kinds/pieces/PowerlessPiece.hpp"

namespace game {

class LollipopPiece_2 : public PowerlessPiece {
public:
    bool isLollipop() const override { return true; }
    bool isWrappedLollipop() const override { return true; }
    LollipopPiece_2();
    void splashDamage(Board* board) override;
    void onPieceDestroyed(GamePiece* gp) override;
    void onPieceDestroyed_sign(GamePiece* gp) override { onPieceDestroyed(gp); }
    void onPieceDestroyed(GamePiece* gp, float) override { onPieceDestroyed(gp); }
    int skinToUseDuringSpawn(int, int) override { return 0; }
};

} // namespace game

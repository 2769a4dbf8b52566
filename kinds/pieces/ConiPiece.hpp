#pragma once
// The coin: it enters the board only during the end-of-level bonus and pays
// one coin into the player's purse when it leaves the board, whatever
// destroys it.
#include "kinds/KindSkins.hpp"
#include "kinds/pieces/WeightedSpawnPiece.hpp"

namespace game {

class ConiPiece : public WeightedSpawnPiece {
public:
    ConiPiece() {
        skin = std::vector<std::string>(skins::kColourCount, skins::one("pieces", "coin_piece").front());
    }
    void onPieceDestroyed(GamePiece* gp) override;
    void onPieceDestroyed_sign(GamePiece* gp) override;
    void onPieceDestroyed(GamePiece* gp, float waittime) override;
    PieceDefinition* chanceToSpawnThis(int x, int y) override;
};

} // namespace game

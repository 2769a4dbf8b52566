#pragma once
// The ordinary coloured piece (kind index 0).
//
// Its run test accepts any straight run of three or more through the centre:
// the centre goes at once, and the match check destroys the listed cells. A
// centre of colour slot 6 leaves a colour-7 piece behind, grown in 0.1 s.
// A destroyed normal piece counts towards the level's colour goals (one count
// and one fly-up to the HUD per matching entry of GameManager::slotList).
// With weightedSpawn set it answers every refill outside the finalizing
// phase, with a colour drawn by `weights` over the active colours.
#include <vector>

#include "board/PieceDefinition.hpp"
#include "kinds/pieces/SpawnWeights.hpp"

namespace game {

class NormalPiece : public PieceDefinition, public SpawnWeights {
public:
    bool isNormalPiece() const override { return true; }
    bool isReshuffled() const override { return true; }
    NormalPiece();
    void start() override;

    bool matchConditions(int xPos, int yPos, std::vector<Board*>& linkedCubesX, std::vector<Board*>& linkedCubesY,
                         std::vector<Board*>& linkedCubesTRBL, std::vector<Board*>& linkedCubesTLBR) override;
    bool performPower(const CellRef&) override { return false; }
    bool powerMatched(int, int, int, int, bool, PieceDefinition*, PieceDefinition*) override { return false; }
    using PieceDefinition::powerMatched;
    void onPieceDestroyed(GamePiece* gp) override;
    void onPieceDestroyed_sign(GamePiece* gp) override;
    void onPieceDestroyed(GamePiece* gp, float waittime) override;
    PieceDefinition* chanceToSpawnThis(int x, int y) override;
    int skinToUseDuringSpawn(int x, int y) override;

private:
    void countColourGoal(GamePiece* gp, bool flyUp, float wait);
};

} // namespace game

#pragma once
// The six-match piece, made from a straight run of six or more (colour slot 0).
//
// Its power clears the whole board in a diamond wave from its cell, one step
// of row plus column distance every 0.05 s, for 50 points a cell. Swapped with
// any piece of a destructible kind it fires the wave from the cell it was
// swapped into; the board asks this by-positions answer before any other
// combination. It counts for no goal.
#include "board/PieceDefinition.hpp"

namespace game {

class SpecialSix : public PieceDefinition {
public:
    SpecialSix();
    static constexpr int waveScore = 50;

    bool matchConditions(int xPos, int yPos, std::vector<Board*>& linkedCubesX, std::vector<Board*>& linkedCubesY,
                         std::vector<Board*>& linkedCubesTRBL, std::vector<Board*>& linkedCubesTLBR) override;
    bool performPower(const CellRef& arrayRef) override;
    bool powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition* thisPd,
                      PieceDefinition* otherPd) override;
    using PieceDefinition::powerMatched;
    // No goal; the object leaves with the piece.
    void onPieceDestroyed(GamePiece* gp) override;
    void onPieceDestroyed(GamePiece* gp, float waittime) override;
    void onPieceDestroyed_sign(GamePiece* gp) override;

    void doPower6Match(const CellRef& pos);
    engine::Routine doPower6Merge(int posX1, int posY1, int posX2, int posY2);
};

} // namespace game

#pragma once
// The base of the goal and obstacle pieces: no run makes one, it has no power
// and no swap combination. Its colour still lets it join other kinds' runs
// unless the kind is special.
#include "board/PieceDefinition.hpp"

namespace game {

class PowerlessPiece : public PieceDefinition {
public:
    PowerlessPiece() {
        createdByMatch = false;
        ignorePopSpecial = true; // the end of the level does not fire it as a leftover special
        scorePerCube = 20;
    }
    bool matchConditions(int, int, std::vector<Board*>&, std::vector<Board*>&, std::vector<Board*>&,
                         std::vector<Board*>&) override {
        return false;
    }
    bool performPower(const CellRef&) override { return false; }
    bool powerMatched(int, int, int, int, bool, PieceDefinition*, PieceDefinition*) override { return false; }
    bool powerMatched(const CellRef&, const CellRef&, bool, GamePiece*, GamePiece*) override { return false; }
};

} // namespace game

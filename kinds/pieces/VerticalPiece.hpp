#pragma once
// The striped piece made from a row of four or more (on hexagon boards also a
// diagonal of four): it clears its column.
#include "kinds/pieces/StripedPiece.hpp"

namespace game {

class VerticalPiece : public StripedPiece {
public:
    std::vector<std::string> VerticalMergeEffect;
    // The cell of the most recently made vertical piece.
    int x = 0, y = 0;

    VerticalPiece();
    void doLinePower(const CellRef& arrayRef) override;
    void doCrossingLine(const CellRef& arrayRef) override;
    void doVerticalPower(const CellRef& arrayRef) { doLinePower(arrayRef); }

protected:
    bool acceptsRuns(const std::vector<Board*>& X, const std::vector<Board*>& Y, const std::vector<Board*>& TRBL,
                     const std::vector<Board*>& TLBR) const override;
    // Only the row: no merge effects fly on hexagon boards.
    const std::vector<Board*>& mergeList(const std::vector<Board*>& X, const std::vector<Board*>&) const override { return X; }
    const std::vector<std::string>& mergeEffects() const override { return VerticalMergeEffect; }
    void noteCreatedAt(int cx, int cy) override {
        x = cx;
        y = cy;
    }
};

} // namespace game

#pragma once
// The striped piece made from a column of four or more: it clears its row
// (on hexagon boards the two diagonals through its cell).
#include "kinds/pieces/StripedPiece.hpp"

namespace game {

class HorizontalPiece : public StripedPiece {
public:
    // Merge effect per colour slot, flown from each run cell into the new piece.
    std::vector<std::string> HorizontalMergeEffect;

    HorizontalPiece();
    void doLinePower(const CellRef& arrayRef) override;
    void doCrossingLine(const CellRef& arrayRef) override;
    void doHorizontalPower(const CellRef& arrayRef) { doLinePower(arrayRef); }

protected:
    bool acceptsRuns(const std::vector<Board*>& X, const std::vector<Board*>& Y, const std::vector<Board*>& TRBL,
                     const std::vector<Board*>& TLBR) const override;
    const std::vector<Board*>& mergeList(const std::vector<Board*>&, const std::vector<Board*>& Y) const override { return Y; }
    const std::vector<std::string>& mergeEffects() const override { return HorizontalMergeEffect; }
};

} // namespace game

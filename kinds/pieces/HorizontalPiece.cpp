/*
 * Supplies the row-clearing half of the striped piece: which runs make it and which lines it
 * fires. The base class's helpers do the clearing.
 */
#include "kinds/pieces/HorizontalPiece.hpp"

#include "board/BoardFx.hpp"
#include "board/GameManager.hpp"

namespace game {

HorizontalPiece::HorizontalPiece() : StripedPiece("striped_h_") { HorizontalMergeEffect = special::defaultMergeEffects(); }

bool HorizontalPiece::acceptsRuns(const std::vector<Board*>&, const std::vector<Board*>& Y, const std::vector<Board*>&,
                                  const std::vector<Board*>&) const {
    // Y leaves out the cell itself, so 3 entries mean a column of four; 2 are not enough.
    return Y.size() >= 3;
}

void HorizontalPiece::doLinePower(const CellRef& arrayRef) {
    GameManager* g = gm();
    if (!g) return;
    BoardFx::playSound(g, "arrowSoundFx");
    if (g->boardType == BoardType::Hexagon) {
        diagonalLines(arrayRef);
        return;
    }
    freezeAround([&] { rowLine(arrayRef); });
}

void HorizontalPiece::doCrossingLine(const CellRef& arrayRef) { columnLine(arrayRef); }

} // namespace game

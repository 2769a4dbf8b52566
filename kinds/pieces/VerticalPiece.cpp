/*
 * Fills in what sets this striped piece apart: which runs make it, the line it clears and the line
 * that crosses it. Both powers do nothing without a game manager.
 */
#include "kinds/pieces/VerticalPiece.hpp"

#include "board/BoardFx.hpp"
#include "board/GameManager.hpp"

namespace game {

VerticalPiece::VerticalPiece() : StripedPiece("striped_v_") { VerticalMergeEffect = special::defaultMergeEffects(); }

bool VerticalPiece::acceptsRuns(const std::vector<Board*>& X, const std::vector<Board*>&, const std::vector<Board*>& TRBL,
                                const std::vector<Board*>& TLBR) const {
    // Three entries in one list stand for a run of four; the unnamed column list plays no part.
    return X.size() >= 3 || TLBR.size() >= 3 || TRBL.size() >= 3;
}

void VerticalPiece::doLinePower(const CellRef& arrayRef) {
    GameManager* g = gm();
    if (!g) return;
    BoardFx::playSound(g, "arrowSoundFx");
    freezeAround([&] { columnLine(arrayRef); });
}

void VerticalPiece::doCrossingLine(const CellRef& arrayRef) {
    GameManager* g = gm();
    if (!g) return;
    if (g->boardType == BoardType::Hexagon) diagonalLines(arrayRef);
    else rowLine(arrayRef);
}

} // namespace game

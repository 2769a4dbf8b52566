/*
 * Measures runs of one colour by walking outwards from a cell. firstRunOfThree asks longestRun
 * about the cells in board order, and that keeps the best runThrough result over two axes on a
 * square board or three otherwise.
 */
#include "board/StartRuns.hpp"

#include <algorithm>

#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"

namespace game {

int runThrough(Board* cell, BoardDirection a, BoardDirection b) {
    if (!cell || !cell->canBeMatched()) return 0;
    const int c = cell->piece()->slotNum;
    int n = 1;
    for (BoardDirection d : {a, b}) {
        // Each direction starts again from the cell, as the wall tested is the one between direct
        // neighbours.
        Board* prev = cell;
        for (Board* next : cell->cellsToward(d)) {
            // canBeMatched comes first, so a piece is read only from a matchable cell. Two equal
            // neighbours one way and one the other give 1 + 2 + 1 = 4.
            if (!next->canBeMatched(prev->getSubPanelBetween(next)) || next->piece()->slotNum != c) break;
            ++n;
            prev = next;
        }
    }
    return n;
}

int longestRun(const GameManager& gm, Board* cell) {
    int best = runThrough(cell, BoardDirection::Top, BoardDirection::Bottom);
    if (gm.boardType == BoardType::Square)
        best = std::max(best, runThrough(cell, BoardDirection::Left, BoardDirection::Right));
    else {
        best = std::max(best, runThrough(cell, BoardDirection::TopLeft, BoardDirection::BottomRight));
        best = std::max(best, runThrough(cell, BoardDirection::TopRight, BoardDirection::BottomLeft));
    }
    return best;
}

StartRun firstRunOfThree(const GameManager& gm) {
    for (Board* b : gm.cells())
        if (const int n = longestRun(gm, b); n >= 3) return {b, n};
    return {};
}

} // namespace game

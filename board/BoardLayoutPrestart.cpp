// Removal of the runs of three a fresh start position would contain.
#include "board/Board.hpp"
#include "board/BoardLayout.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/PanelDefinition.hpp"
#include "platform/core/Log.hpp"

namespace game {

// Asks findPrematches about each cell in turn. A found run sends the sweep back to the first cell,
// because a new colour may complete a run through cells already passed; the loop ends after one
// full pass without a run. `calls` adds up over all passes, so kPrestartCallLimit bounds the whole
// job, and the board stays as it is when the limit is reached. With one active type there is no
// other colour to change to, so nothing is tried.
void BoardLayout::postPrestartMatch() {
    if (!gm || !gm->eliminatePreStartMatch || gm->NumOfActiveType <= 1) return;
    int calls = 0;
    bool restart = true;
    while (restart) {
        restart = false;
        for (const Board* b : gm->cells()) {
            if (++calls >= kPrestartCallLimit) {
                engine::Log::error("failed to eliminate pre-start match...");
                return;
            }
            restart = findPrematches(b->x(), b->y());
            if (restart) break;
        }
    }
}

bool BoardLayout::isFree(int x, int y) const {
    Board* b = gm->board(x, y);
    if (!b || !b->pnd() || !b->pnd()->hasStartingPiece) return false;
    // A negative index becomes a huge size_t and fails the bounds test, so a cell outside isManual
    // counts as not free.
    return size_t(x) < isManual.size() && size_t(y) < isManual[size_t(x)].size() && !isManual[size_t(x)][size_t(y)];
}

void BoardLayout::recolour(int x, int y) {
    Board* b = gm->board(x, y);
    if (b && b->piece()) b->piece()->slotNum = gm->ranType();
}

// Looks up from one cell and, by board shape, also right or along both upper diagonals. The
// opposite directions need no scan, since the sweep also visits the run's other end. The start
// cell is not counted, so 2 means three in a row: colours 3, 3, 3, 1 going up give 2.
bool BoardLayout::findPrematches(int xPos, int yPos) {
    Board* start = gm->board(xPos, yPos);
    if (!start || !start->isFilled() || !start->canBeMatched()) return false;
    const int c = start->piece()->slotNum;

    // Counts the cells along `dir` that join the run; `wallBack` names the
    // wall between each cell and the previous one.
    auto count = [&](BoardDirection dir, SubBoardPanel* (Board::*wallBack)() const) {
        int n = 0;
        for (Board* cell : start->getAllBoardInDirection(dir)) {
            if (!cell->canBeMatched((cell->*wallBack)()) || cell->piece()->slotNum != c) break;
            ++n;
        }
        return n;
    };
    // Breaks the run: the cell two steps on, else one step on, else the start.
    auto breakRun = [&](BoardDirection dir) {
        Board* two = start->getBoardFromDirection(dir, 2);
        Board* one = start->getBoardFromDirection(dir, 1);
        if (two && isFree(two->x(), two->y()))
            recolour(two->x(), two->y());
        else if (one && isFree(one->x(), one->y()))
            recolour(one->x(), one->y());
        else if (!isManual[size_t(xPos)][size_t(yPos)])
            recolour(xPos, yPos);
        return true;
    };

    if (count(BoardDirection::Top, &Board::subPanelBottom) >= 2) return breakRun(BoardDirection::Top);
    if (gm->boardType == BoardType::Hexagon) {
        if (count(BoardDirection::TopLeft, &Board::subPanelBottomRight) >= 2) return breakRun(BoardDirection::TopLeft);
        if (count(BoardDirection::TopRight, &Board::subPanelBottomLeft) >= 2) return breakRun(BoardDirection::TopRight);
        return false;
    }
    if (gm->boardType == BoardType::Square) {
        if (count(BoardDirection::Right, &Board::subPanelLeft) >= 2) return breakRun(BoardDirection::Right);
        return false;
    }
    return false;
}

} // namespace game

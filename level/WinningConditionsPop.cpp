// The pop pieces' switch after each player move.
#include <memory>

#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/PieceDefinition.hpp"
#include "level/WinningConditions.hpp"

namespace game {

engine::Routine WinningConditions::changePopStatus() {
    // Pop pieces may appear during the wait: a level that makes them holds the moves too.
    const TurnHold hold(this, !PopList.empty() || isHavePopPiece);
    co_await engine::WaitForSeconds(1);
    if (!gm || PopList.empty() || gm->pieceTypes.size() <= 12) co_return;
    const bool open = gm->moves % 2 == 1;
    PieceDefinition* kind = gm->pieceTypes[open ? 12 : 11];
    // Re-dressing lists the piece again: walk a copy.
    const std::vector<std::shared_ptr<GamePiece>> listed = PopList;
    for (const std::shared_ptr<GamePiece>& p : listed) {
        Board* cell = p ? p->master : nullptr;
        // A record that left the board, or that a power holds, is not switched.
        if (!cell || cell->piece() != p || !p->pd || p->markedForDestroy || p->removalPending) continue;
        if (p->pd != kind) cell->convertToSpecialNoDestroy(kind, p->slotNum);
        if (open) gm->pieceTypes[0]->checkPattern(cell->x(), cell->y(), 0);
    }
    gm->DotCheckGravity = gm->DotCheckBoard = false;
}

} // namespace game

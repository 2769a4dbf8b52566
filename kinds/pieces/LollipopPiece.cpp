/*
 * Collects a lollipop when its cell is splashed, updating the goals before the piece is destroyed,
 * and releases its object whichever destroy callback runs.
 */
#include "kinds/pieces/LollipopPiece.hpp"

#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "kinds/GoalBoard.hpp"
#include "kinds/KindSkins.hpp"
#include "kinds/pieces/ObstaclePieceSupport.hpp"

namespace game {

// Runs pass it by: it carries colour slot 0, a play colour.
LollipopPiece::LollipopPiece() {
    isSpecial = true;
    skin = skins::one("pieces", "lollipop");
}

void LollipopPiece::splashDamage(Board* board) {
    if (!board || !board->isFilled() || board->pd() != this) return;
    if (GoalBoard* goals = obstacle::goals()) {
        goals->lollipopNeed -= 1;
        if (goals->isLollipopGame) {
            // Must come before forceDestroyBox: the flight starts from the piece, which the cell
            // gives up there.
            if (GameManager* g = gm()) g->PieceFlyup(7, obstacle::flyFrom(board->piece().get()), -1, 0);
            obstacle::countCollected();
        }
    }
    board->forceDestroyBox();
    obstacle::wakeBoard();
}

void LollipopPiece::onPieceDestroyed(GamePiece* gp) {
    if (gp) gp->destroyCall();
}
// The other two callbacks forward here, so the object is released the same way.
void LollipopPiece::onPieceDestroyed_sign(GamePiece* gp) { onPieceDestroyed(gp); }
void LollipopPiece::onPieceDestroyed(GamePiece* gp, float) { onPieceDestroyed(gp); }

} // namespace game

/*
 * Both states of the pop piece share one list and one way out: every destroy hook calls leave,
 * which unlists the piece, counts its colour and wakes the board.
 */
#include "kinds/pieces/PopPiece.hpp"

#include "board/GamePiece.hpp"
#include "board/KindIs.hpp"
#include "kinds/GoalBoard.hpp"
#include "kinds/pieces/ObstaclePieceSupport.hpp"
#include "kinds/pieces/PopPieceOff.hpp"
#include "kinds/pieces/PopPieceOn.hpp"

namespace game {

// Accepts both states, so listOnce does not drop a piece as stale after it switches between open
// and closed.
bool isPopPiece(const PieceDefinition* pd) {
    return isAnyKind<PopPieceOff, PopPieceOn>(pd);
}

void PopPiece::onPieceCreated(GamePiece* gp) {
    if (GoalBoard* goals = obstacle::goals()) obstacle::listOnce(goals->PopList, gp, isPopPiece);
}

namespace {
void leave(GamePiece* gp, bool flyUp, float wait) {
    if (GoalBoard* goals = obstacle::goals()) obstacle::unlist(goals->PopList, gp);
    obstacle::countColourGoal(gp, flyUp, wait);
    obstacle::wakeBoard();
}
} // namespace

void PopPiece::onPieceDestroyed(GamePiece* gp) { leave(gp, true, 0); }
void PopPiece::onPieceDestroyed_sign(GamePiece* gp) { leave(gp, false, 0); }
void PopPiece::onPieceDestroyed(GamePiece* gp, float waittime) { leave(gp, true, waittime); }

} // namespace game

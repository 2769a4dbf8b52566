/*
 * Keeps the goal board's monster list in step with the board and moves a monster up after a
 * player's move. Creation lists the piece, and both destroy hooks go through collect, which
 * unlists it before deciding whether its removal counts. The climb runs as a routine because it
 * has to wait for the board's own timings first.
 */
#include "kinds/pieces/MoveUpMonster.hpp"

#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/KindIs.hpp"
#include "kinds/GoalBoard.hpp"
#include "kinds/pieces/ObstaclePieceSupport.hpp"

namespace game {

namespace {
bool isMonster(const PieceDefinition* pd) { return isKind<MoveUpMonster>(pd); }
} // namespace


void MoveUpMonster::onPieceCreated(GamePiece* gp) {
    if (GoalBoard* goals = obstacle::goals()) obstacle::listOnce(goals->upMonsterList, gp, isMonster);
}

void MoveUpMonster::collect(GamePiece* gp, float wait) {
    GoalBoard* goals = obstacle::goals();
    if (!goals || !gp) return;
    obstacle::unlist(goals->upMonsterList, gp);
    // By this point the piece is already off the list, so a monster destroyed at rest on a goal
    // cell changes no counter, sends no fly-up and does not wake the board from here.
    if (obstacle::restsOnGoalCell(gp, goals->upMonsterGoal)) return;
    if (gp->slotNum >= 0 && size_t(gp->slotNum) < goals->upMonsterCollected.size()) goals->upMonsterCollected[size_t(gp->slotNum)] -= 1;
    if (goals->isUpMonsterGame) {
        if (GameManager* g = gm()) g->PieceFlyup(6, obstacle::flyFrom(gp), gp->slotNum, wait);
        obstacle::countCollected();
    }
    obstacle::wakeBoard();
}

void MoveUpMonster::onPieceDestroyed(GamePiece* gp) { collect(gp, 0); }
void MoveUpMonster::onPieceDestroyed(GamePiece* gp, float waittime) { collect(gp, waittime); }

void MoveUpMonster::onPlayerMove(Board* board) {
    if (board) startRoutine(forceMove(board));
}

engine::Routine MoveUpMonster::forceMove(Board* board) {
    GameManager* g = gm();
    if (!g) co_return;
    co_await engine::WaitForSeconds(g->gravityDelayTime + g->gravityDropSpeed + g->matchCheckSpeed + g->gameUpdateSpeed);
    // The manager is looked up again because the level may have ended during the wait. Rows count
    // upwards from 0: with boardHeight 9, a monster in row 8 stops here and one in row 7 looks at
    // row 8.
    g = gm();
    if (!g || board->y() >= g->boardHeight - 1) co_return;
    Board* above = g->board(board->x(), board->y() + 1);
    if (!above || (above->isFilled() && isMonster(above->pd()))) co_return;
    g->ForceDraggedFromHere(board->arrayRef, above->arrayRef);
}

} // namespace game

/*
 * Keeps treasures in the goal board's treasureList and sorts their destruction into collected and
 * lost. A collected one lowers the count for its slot, plays its effects and may score, but stays
 * listed with its object in place; a lost one is unlisted and removed at once. Both outcomes wake
 * the board.
 */
#include "kinds/pieces/TreasurePiece.hpp"

#include "board/Board.hpp"
#include "board/BoardFx.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/KindIs.hpp"
#include "kinds/GoalBoard.hpp"
#include "kinds/KindSkins.hpp"
#include "kinds/pieces/ObstaclePieceSupport.hpp"

namespace game {

namespace {
bool isTreasure(const PieceDefinition* pd) { return isKind<TreasurePiece>(pd); }
} // namespace

TreasurePiece::TreasurePiece() {
    isSpecial = true;
    isDestructible = false;
    skin = skins::perColour("pieces", "treasure_");
}

void TreasurePiece::onPieceCreated(GamePiece* gp) {
    if (GoalBoard* goals = obstacle::goals()) obstacle::listOnce(goals->treasureList, gp, isTreasure);
}

void TreasurePiece::onPieceDestroyed(GamePiece* gp) {
    GoalBoard* goals = obstacle::goals();
    if (!goals || !gp) return;
    if (!obstacle::restsOnGoalCell(gp, goals->treasureGoal)) {
        lost(gp);
        return;
    }
    obstacle::wakeBoard();
    // Slots outside the list are ignored: with three entries, only slots 0 to 2 lower a count.
    // This happens even when the level has no treasure goal, unlike the scoring below.
    if (gp->slotNum >= 0 && size_t(gp->slotNum) < goals->spawnTreasuerType.size()) goals->spawnTreasuerType[size_t(gp->slotNum)] -= 1;
    GameManager* g = gm();
    BoardFx::playSound(g, "treasureCollectedFx");
    BoardFx::doAnim(g, animType::TREASURECOLLECTED, gp->master->x(), gp->master->y());
    if (goals->isTreasureGame) {
        obstacle::countCollected();
        if (g) g->PieceFlyup(3, obstacle::flyFrom(gp), gp->slotNum, 0);
    }
    // The goal model takes the piece off the board and out of its list.
}

// This form and the timed one treat the piece as lost even on a goal cell; only the plain form can
// collect it.
void TreasurePiece::onPieceDestroyed_sign(GamePiece* gp) { lost(gp); }
void TreasurePiece::onPieceDestroyed(GamePiece* gp, float) { lost(gp); }

void TreasurePiece::lost(GamePiece* gp) {
    if (!gp) return;
    // Unlisting comes before the object goes, so the list does not keep a piece that has lost its
    // object.
    if (GoalBoard* goals = obstacle::goals()) obstacle::unlist(goals->treasureList, gp);
    gp->destroyCall(); // a special kind's object goes with the piece
    obstacle::wakeBoard();
}

PieceDefinition* TreasurePiece::chanceToSpawnThis(int, int) {
    GoalBoard* goals = obstacle::goals();
    // Null offers no treasure for this spawn, which is also the answer without a goal board.
    return goals && goals->canSpawnTreasure() ? this : nullptr;
}

int TreasurePiece::skinToUseDuringSpawn(int, int) {
    GoalBoard* goals = obstacle::goals();
    return goals ? goals->TreasureTypeSpawn() : 0;
}

} // namespace game

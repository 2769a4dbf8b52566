/*
 * Gives the goal and obstacle kinds one way to reach the running level's goal board, HUD count and
 * skip flags. The manager and goal board are looked up on each call and not kept, so a hook that
 * runs after the level has ended finds null. The list functions work on whichever list the caller
 * passes and compare records by address.
 */
#include "kinds/pieces/ObstaclePieceSupport.hpp"

#include <algorithm>

#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/PieceDefinition.hpp"
#include "board/RunningLevel.hpp"
#include "kinds/GoalBoard.hpp"

namespace game::obstacle {

GoalBoard* goals() { return GoalBoard::ofRunningLevel(); }

void wakeBoard() {
    if (GameManager* gm = RunningLevel::gm.get()) gm->DotCheckGravity = gm->DotCheckBoard = false;
}

engine::Vec3 flyFrom(const GamePiece* gp) {
    if (!gp) return {};
    if (gp->thisPiece) return gp->thisPiece->transform().position();
    // Without an object the cell's position is preferred; the record's own position serves only a
    // piece that has no cell.
    return gp->master ? gp->master->position : gp->position;
}

void countCollected() {
    if (GameManager* gm = RunningLevel::gm.get()) gm->events().goalItemCollected();
}

void countColourGoal(GamePiece* gp, bool flyUp, float wait) {
    GameManager* gm = RunningLevel::gm.get();
    GoalBoard* board = goals();
    if (!gm || !gp || !board || !board->isGetTypesGame) return;
    for (int slot : gm->slotList) {
        if (slot != gp->slotNum) continue;
        countCollected();
        if (flyUp) gm->PieceFlyup(1, flyFrom(gp), slot, wait);
    }
}

void listOnce(PieceList& list, GamePiece* gp, KindTest belongs) {
    if (!gp) return;
    // The piece being listed is kept whatever its state. Any other record must still be the one
    // its cell holds: if B was replaced in its cell, listing C turns A, B into A, C.
    auto stale = [gp, belongs](const std::shared_ptr<GamePiece>& p) {
        if (!p) return true;
        if (p.get() == gp) return false;
        return !p->pd || !belongs(p->pd) || !p->master || p->master->piece().get() != p.get();
    };
    list.erase(std::remove_if(list.begin(), list.end(), stale), list.end());
    if (std::none_of(list.begin(), list.end(), [gp](const auto& p) { return p.get() == gp; })) list.push_back(gp->shared_from_this());
}

void unlist(PieceList& list, const GamePiece* gp) {
    list.erase(std::remove_if(list.begin(), list.end(), [gp](const std::shared_ptr<GamePiece>& p) { return p.get() == gp; }),
               list.end());
}

bool restsOnGoalCell(const GamePiece* gp, const std::vector<engine::Vec2>& goals) {
    const Board* cell = gp ? gp->master : nullptr;
    // A piece still falling through a goal cell does not count as having arrived.
    if (!cell || cell->isFalling) return false;
    return std::any_of(goals.begin(), goals.end(),
                       [cell](const engine::Vec2& g) { return cell->x() == int(g.x) && cell->y() == int(g.y); });
}

} // namespace game::obstacle

/*
 * Cuts flowers from the top of a column, wherever in that column the blow landed. The goal board's
 * flowerList supplies the column's height, and cutAt then clears the top cell and the one below
 * it. Cut cells leave the list, so the next blow measures a shorter stalk.
 */
#include "kinds/panels/FlowerPanel.hpp"

#include <algorithm>

#include "board/Board.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "kinds/GoalBoard.hpp"
#include "kinds/panels/GoalPanelSupport.hpp"
#include "kinds/panels/PanelHitFx.hpp"

namespace game {

void FlowerPanel::onPanelCreate(BoardPanel* bp) {
    if (GoalBoard* w = GoalBoard::ofRunningLevel()) goal_panels::listOnce(w->flowerList, bp);
}

bool FlowerPanel::cut(BoardPanel* bp) {
    GoalBoard* w = GoalBoard::ofRunningLevel();
    if (!w || !bp || !bp->master) return false;
    const int x = bp->master->x();
    // Only cells that still show a flower say how high the stalk is.
    int a = 1;
    // With flowers in rows 1 to 4 of this column, a ends at 4, so rows 4 and 3 are cut.
    for (BoardPanel* f : w->flowerList)
        if (f && f->master && f->master->x() == x && f->pnd() == this) a = std::max(a, f->master->y());
    if (a < 2) return false;
    cutAt(*w, x, a, true);
    cutAt(*w, x, a - 1, false);
    playAudioVisuals(bp);
    return true;
}

bool FlowerPanel::cutAt(GoalBoard& w, int x, int y, bool remember) {
    GameManager* g = gm();
    Board* cell = g ? g->board(x, y) : nullptr;
    // The lower cell may hold another kind; it is then left untouched, and the cut still counts as
    // a hit.
    if (!cell || !cell->panel || cell->pnd() != this) return false;
    BoardPanel* bp = cell->panel.get();
    bp->setDurability(0);
    bp->ForceDestroyPanels();
    goal_panels::unlist(w.flowerList, bp);
    if (remember) w.destroyFlower.push_back(bp);
    cell->isActive = true;
    return true;
}

void FlowerPanel::playAudioVisuals(BoardPanel* bp) { panelHitFx(bp, "rockPanelHitFx", animType::ROCKHIT); }

} // namespace game

#include "kinds/panels/ColorJellyPanel.hpp"

#include "board/Board.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "kinds/GoalBoard.hpp"
#include "kinds/panels/GoalPanelSupport.hpp"
#include "kinds/panels/PanelHitFx.hpp"

namespace game {

bool ColorJellyPanel::gotHit(BoardPanel* bp) {
    playAudioVisuals(bp);
    bp->setDurability(0);
    broken(bp);
    return true;
}

bool ColorJellyPanel::splashDamageFromMatch(BoardPanel* bp, Board* bd) {
    // The matched piece has just been destroyed; its record keeps its colour.
    const int slot = bd && bd->piece() ? bd->piece()->slotNum : -1;
    if (slot + 1 == bp->durability()) {
        bp->setDurability(0);
        playAudioVisuals(bp);
        broken(bp);
    }
    return true;
}

void ColorJellyPanel::broken(BoardPanel* bp) {
    // Only a cell's last layer gets the destroy hook; a jelly over further
    // layers is counted here instead.
    if (goal_panels::popsWithoutDestroyHook(bp)) onPanelDestroy(bp);
}

void ColorJellyPanel::onPanelCreate(BoardPanel* bp) {
    if (GoalBoard* w = GoalBoard::ofRunningLevel()) goal_panels::listOnce(w->ColorJellyList, bp);
}

void ColorJellyPanel::onPanelDestroy(BoardPanel* bp) {
    GoalBoard* w = GoalBoard::ofRunningLevel();
    if (!w) return;
    goal_panels::unlist(w->ColorJellyList, bp);
    w->needColorJelly -= 1;
    if (!w->isColorJellyGame) return;
    if (gm()) gm()->PieceFlyup(9, goal_panels::tilePosition(bp), -1, 0);
    goal_panels::countCollected(gm());
}

void ColorJellyPanel::playAudioVisuals(BoardPanel* bp) { panelHitFx(bp, "rockPanelHitFx", animType::ROCKHIT); }

} // namespace game

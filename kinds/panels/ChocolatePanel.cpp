/*
 * Keeps the goal board's chocolate list and its hit flag current: creation lists a cell, a splash
 * unlists it and raises the flag, and a player move lowers the flag again.
 */
#include "kinds/panels/ChocolatePanel.hpp"

#include "board/BoardPanel.hpp"
#include "kinds/GoalBoard.hpp"
#include "kinds/panels/GoalPanelSupport.hpp"
#include "kinds/panels/PanelHitFx.hpp"

namespace game {

bool ChocolatePanel::splashDamage(BoardPanel* bp) {
    bp->setDurability(bp->durability() - 1);
    playAudioVisuals(bp);
    if (GoalBoard* w = GoalBoard::ofRunningLevel()) {
        // Unlisted on the first splash, even if durability remains.
        goal_panels::unlist(w->chocolatePanelList, bp);
        w->isDestroyChoc = true;
    }
    return true;
}

void ChocolatePanel::onPanelCreate(BoardPanel* bp) {
    if (GoalBoard* w = GoalBoard::ofRunningLevel()) goal_panels::listOnce(w->chocolatePanelList, bp);
}

// Repeating this for several cells changes nothing further.
void ChocolatePanel::onPlayerMove(BoardPanel*) {
    if (GoalBoard* w = GoalBoard::ofRunningLevel()) w->isDestroyChoc = false;
}

void ChocolatePanel::playAudioVisuals(BoardPanel* bp) { panelHitFx(bp, "chocolatePanelHitFx", animType::WAFERSHARDS); }

} // namespace game

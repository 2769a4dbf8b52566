#include "kinds/panels/ChocolatePanel.hpp"

#include "board/BoardPanel.hpp"
#include "kinds/panels/GoalPanelSupport.hpp"
#include "kinds/panels/PanelHitFx.hpp"
#include "level/WinningConditions.hpp"

namespace game {

bool ChocolatePanel::splashDamage(BoardPanel* bp) {
    bp->setDurability(bp->durability() - 1);
    playAudioVisuals(bp);
    if (WinningConditions* w = goal_panels::goalModel(wc)) {
        goal_panels::unlist(w->chocolatePanelList, bp);
        w->isDestroyChoc = true;
    }
    return true;
}

void ChocolatePanel::onPanelCreate(BoardPanel* bp) {
    if (WinningConditions* w = goal_panels::goalModel(wc)) goal_panels::listOnce(w->chocolatePanelList, bp);
}

void ChocolatePanel::onPlayerMove(BoardPanel*) {
    if (WinningConditions* w = goal_panels::goalModel(wc)) w->isDestroyChoc = false;
}

void ChocolatePanel::playAudioVisuals(BoardPanel* bp) { panelHitFx(bp, "chocolatePanelHitFx", animType::WEIHUAPOSUI); }

} // namespace game

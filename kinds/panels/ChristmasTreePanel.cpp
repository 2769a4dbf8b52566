/*
 * Takes one point off the tree per blow, direct or splash, and lowers the tree goal when the count
 * reaches zero. Both blow handlers go through takePoint. With further layers beneath, takePoint
 * calls onPanelDestroy itself; otherwise it leaves the fly-up to the ordinary destroy hook, so the
 * tree is not sent to the HUD twice.
 */
#include "kinds/panels/ChristmasTreePanel.hpp"

#include <algorithm>

#include "board/Board.hpp"
#include "board/BoardFx.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "kinds/GoalBoard.hpp"
#include "kinds/panels/GoalPanelSupport.hpp"

namespace game {

bool ChristmasTreePanel::gotHit(BoardPanel* bp) {
    playAudioVisuals(bp);
    takePoint(bp);
    return true;
}

bool ChristmasTreePanel::splashDamage(BoardPanel* bp) {
    takePoint(bp);
    playAudioVisuals(bp);
    return true;
}

void ChristmasTreePanel::takePoint(BoardPanel* bp) {
    bp->setDurability(bp->durability() - 1);
    // From strength 2, one blow leaves 1 and stops here; the next reaches 0 and goes on to the
    // goal.
    if (bp->durability() != 0) return;
    if (GoalBoard* w = GoalBoard::ofRunningLevel()) w->christmasTreeRequiredNeed = std::max(0, w->christmasTreeRequiredNeed - 1);
    // A tree over further layers is popped off without the destroy hook; it
    // still flies to the HUD.
    if (goal_panels::popsWithoutDestroyHook(bp)) onPanelDestroy(bp);
}

void ChristmasTreePanel::onPanelDestroy(BoardPanel* bp) {
    flyToHud(bp);
    goal_panels::wakeBoard(gm());
}

void ChristmasTreePanel::flyToHud(BoardPanel* bp) {
    GoalBoard* w = GoalBoard::ofRunningLevel();
    if (w && w->isChristmasTreeGame && gm()) gm()->PieceFlyup(8, goal_panels::tilePosition(bp), -1, 0);
}

void ChristmasTreePanel::playAudioVisuals(BoardPanel* bp) {
    BoardFx::playSound(gm(), "rockPanelHitFx");
    if (bp && bp->master) BoardFx::doAnim(gm(), animType::ROCKHIT, bp->master->x(), bp->master->y());
}

} // namespace game

/*
 * Counts a shade towards the goal when its last point goes, either from a hit or when the board
 * asks whether the cell can be destroyed. Both ways meet in shadeCount, which accepts listed cells
 * and unlists a shade once counted. That list entry is what stops the same shade from counting
 * twice.
 */
#include "kinds/panels/ShadedPanel.hpp"

#include "board/Board.hpp"
#include "board/BoardFx.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/RunningLevel.hpp"
#include "kinds/GoalBoard.hpp"
#include "kinds/panels/GoalPanelSupport.hpp"

namespace game {

bool ShadedPanel::isDestructible(BoardPanel* bp) {
    // This query has a side effect: a filled cell on its last point is counted here, before the
    // hit arrives.
    shadeCount(bp, false);
    return true;
}

bool ShadedPanel::gotHit(BoardPanel* bp) {
    playAudioVisuals(bp);
    // Must come before the point is taken, because shadeCount reads the strength before the hit.
    // From 2, a hit shows the shards and leaves 1; the next hit sees 1 and counts the shade.
    shadeCount(bp, true);
    bp->setDurability(bp->durability() - 1);
    return true;
}

void ShadedPanel::onPanelCreate(BoardPanel* bp) {
    if (GoalBoard* w = GoalBoard::ofRunningLevel()) goal_panels::listOnce(w->shadeList, bp);
}

void ShadedPanel::playAudioVisuals(BoardPanel* bp) {
    BoardFx::playSound(gm(), "shadedPanelHitFx");
    goal_panels::wakeBoard(gm());
}

void ShadedPanel::shadeCount(BoardPanel* bp, bool lastPointNow) {
    GoalBoard* w = GoalBoard::ofRunningLevel();
    if (!w || !bp || !goal_panels::listed(w->shadeList, bp)) return;
    Board* cell = bp->master;
    const bool withPiece = cell && cell->isFilled();
    // A hit that takes the last point counts even when the piece has gone
    // first: the layer is removed either way, and an uncounted shade would
    // leave the goal out of reach.
    if (bp->durability() == 1 && w->isClearShadedGame && (withPiece || lastPointNow)) {
        w->shadesRequiredNeed = std::max(0, w->shadesRequiredNeed - 1);
        goal_panels::countCollected(gm());
        GamePiece* p = cell ? cell->piece().get() : nullptr;
        // With a piece the fly-up starts at its object, with an empty cell at the tile; if neither
        // can fly, the label is updated directly.
        if (withPiece && p->thisPiece && gm())
            gm()->PieceFlyup(4, p->thisPiece->transform().position(), -1, 0);
        else if (!withPiece && gm())
            gm()->PieceFlyup(4, goal_panels::tilePosition(bp), -1, 0);
        else
            w->UpdateUICountLabel();
        goal_panels::unlist(w->shadeList, bp);
    }
    if (bp->durability() == 2 && cell) BoardFx::doAnim(gm(), animType::SILVERSHARDS, cell->x(), cell->y());
}

} // namespace game

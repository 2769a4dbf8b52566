/*
 * Shared hit feedback and splash wear for panel kinds. panelHitFx works on the running level's
 * manager, and a missing cell drops the effect but not the sound or the polling restart.
 */
#include "kinds/panels/PanelHitFx.hpp"

#include "board/Board.hpp"
#include "board/BoardFx.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/PanelDefinition.hpp"
#include "board/RunningLevel.hpp"

namespace game {

void panelHitFx(BoardPanel* bp, const std::string& soundEntry, animType effect) {
    GameManager* gm = RunningLevel::gm.get();
    BoardFx::playSound(gm, soundEntry);
    if (bp && bp->master) BoardFx::doAnim(gm, effect, bp->master->x(), bp->master->y());
    if (gm) {
        gm->DotCheckGravity = false;
        gm->DotCheckBoard = false;
    }
}

bool wearDownBySplash(PanelDefinition* kind, BoardPanel* bp) {
    bp->setDurability(bp->durability() - 1);
    // Called through the kind, so its own override picks the sound and effect.
    kind->playAudioVisuals(bp);
    return true;
}

} // namespace game

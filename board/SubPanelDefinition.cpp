/*
 * Gives wall kinds their default hit: effects play first, then one durability goes and the hit is
 * accepted.
 */
#include "board/SubPanelDefinition.hpp"

#include "board/RunningLevel.hpp"
#include "board/SubBoardPanel.hpp"

namespace game {

GameManager* SubPanelDefinition::gm() const { return RunningLevel::gm.get(); }

bool SubPanelDefinition::gotHit(SubBoardPanel* sbp) {
    playAudioVisuals(sbp);
    sbp->durability -= 1;
    return true;
}

} // namespace game

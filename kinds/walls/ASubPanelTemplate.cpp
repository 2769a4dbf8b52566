/*
 * A hit plays its effects first, then always takes one durability.
 */
#include "kinds/walls/ASubPanelTemplate.hpp"

#include "board/SubBoardPanel.hpp"

namespace game {

bool ASubPanelTemplate::gotHit(SubBoardPanel* sbp) {
    playAudioVisuals(sbp);
    sbp->durability -= 1;
    return true;
}

} // namespace game

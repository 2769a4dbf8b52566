#include "board/SubPanelDefinition.hpp"

#include "board/QelUtils.hpp"
#include "board/SubBoardPanel.hpp"

namespace game {

GameManager* SubPanelDefinition::gm() const { return QelUtils::gm.get(); }

bool SubPanelDefinition::gotHit(SubBoardPanel* sbp) {
    playAudioVisuals(sbp);
    sbp->durability -= 1;
    return true;
}

} // namespace game

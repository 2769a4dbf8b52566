#include "board/PanelDefinition.hpp"

#include "board/BoardPanel.hpp"
#include "board/QelUtils.hpp"

namespace game {

GameManager* PanelDefinition::gm() const { return QelUtils::gm.get(); }

bool PanelDefinition::gotHit(BoardPanel* bp) {
    playAudioVisuals(bp);
    bp->setDurability(bp->durability() - 1);
    return true;
}

bool sameKindClass(const PanelDefinition* a, const PanelDefinition* b) {
    return a && b && a->kindClass() == b->kindClass();
}

} // namespace game

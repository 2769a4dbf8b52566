/*
 * Takes one point of its own after the base class has handled the hit.
 */
#include "kinds/panels/APanelTemplate.hpp"

#include "board/BoardPanel.hpp"

namespace game {

bool APanelTemplate::gotHit(BoardPanel* bp) {
    PanelDefinition::gotHit(bp);
    playAudioVisuals(bp);
    bp->setDurability(bp->durability() - 1);
    return true;
}

} // namespace game

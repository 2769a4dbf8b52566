/*
 * Default behaviour shared by the panel kinds: how a hit wears down a layer, and how two kinds are
 * compared.
 */
#include "board/PanelDefinition.hpp"

#include "board/BoardPanel.hpp"
#include "board/RunningLevel.hpp"

namespace game {

GameManager* PanelDefinition::gm() const { return RunningLevel::gm.get(); }

bool PanelDefinition::gotHit(BoardPanel* bp) {
    // Played before the durability drops, so the kind still sees the layer's old strength.
    playAudioVisuals(bp);
    bp->setDurability(bp->durability() - 1);
    return true;
}

bool sameKindClass(const PanelDefinition* a, const PanelDefinition* b) {
    return a && b && a->kindClass() == b->kindClass();
}

} // namespace game

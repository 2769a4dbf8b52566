/*
 * Gives a struck lock its own sound and effect through panelHitFx.
 */
#include "kinds/panels/LockedPanel.hpp"

#include "kinds/panels/PanelHitFx.hpp"

namespace game {

void LockedPanel::playAudioVisuals(BoardPanel* bp) { panelHitFx(bp, "lockedPanelHitFx", animType::LOCKHIT); }

} // namespace game

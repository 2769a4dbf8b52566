/*
 * A splash wears the rock by one point, and the helper calls back for its sound and effect.
 */
#include "kinds/panels/RockPanel.hpp"

#include "kinds/panels/PanelHitFx.hpp"

namespace game {

bool RockPanel::splashDamage(BoardPanel* bp) { return wearDownBySplash(this, bp); }

void RockPanel::playAudioVisuals(BoardPanel* bp) { panelHitFx(bp, "rockPanelHitFx", animType::BINGSANPOSUI); }

} // namespace game

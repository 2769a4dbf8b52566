/*
 * A splash takes one point through wearDownBySplash, which then calls back into playAudioVisuals
 * here.
 */
#include "kinds/panels/FrostPanel.hpp"

#include "kinds/panels/PanelHitFx.hpp"

namespace game {

bool FrostPanel::splashDamage(BoardPanel* bp) { return wearDownBySplash(this, bp); }

void FrostPanel::playAudioVisuals(BoardPanel* bp) { panelHitFx(bp, "frostPanelHitFx", animType::ZHALAN); }

} // namespace game

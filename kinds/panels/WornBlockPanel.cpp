/*
 * Wires a worn block's two reactions: splash hits wear it down, and its stored sound and effect
 * play.
 */
#include "kinds/panels/WornBlockPanel.hpp"

#include "kinds/panels/PanelHitFx.hpp"

namespace game {

bool WornBlockPanel::splashDamage(BoardPanel* bp) { return wearDownBySplash(this, bp); }

void WornBlockPanel::playAudioVisuals(BoardPanel* bp) { panelHitFx(bp, hitSound_, hitEffect_); }

} // namespace game

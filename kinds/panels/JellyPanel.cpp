/*
 * Adjacent matches cost the jelly one point; the shared helper then triggers the sound and effect
 * below.
 */
#include "kinds/panels/JellyPanel.hpp"

#include "kinds/panels/PanelHitFx.hpp"

namespace game {

bool JellyPanel::splashDamage(BoardPanel* bp) { return wearDownBySplash(this, bp); }

void JellyPanel::playAudioVisuals(BoardPanel* bp) { panelHitFx(bp, "rockPanelHitFx", animType::SHITOUPOSUI); }

} // namespace game

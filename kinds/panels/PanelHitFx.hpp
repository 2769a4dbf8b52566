#pragma once
// What the worn-down panel kinds share: their hit sound and effect, and the
// splash that takes one point.
#include <string>

#include "board/BoardEnums.hpp"

namespace game {

class BoardPanel;
class PanelDefinition;

// Plays the sound entry, shows the effect at the cell and lets the next ticks
// of both polling passes run again.
void panelHitFx(BoardPanel* bp, const std::string& soundEntry, animType effect);
// One point off the top layer, then the kind's sound and effect; true.
bool wearDownBySplash(PanelDefinition* kind, BoardPanel* bp);

} // namespace game

#pragma once
#include "kinds/KindSkins.hpp"
#include "kinds/panels/WornBlockPanel.hpp"

namespace game {

// Frost over a cell that hits and adjacent matches wear down; a refill may still fill it.
class FrostPanel : public WornBlockPanel {
public:
    FrostPanel() : WornBlockPanel("frostPanelHitFx", animType::FENCESHARDS, true) {
        skin = skins::numbered("panels", "frost_", 3);
        isInFront = true;
    }
};

} // namespace game

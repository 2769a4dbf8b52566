#pragma once
#include "kinds/KindSkins.hpp"
#include "kinds/panels/WornBlockPanel.hpp"

namespace game {

// A rock block that hits and adjacent matches wear down.
class RockPanel : public WornBlockPanel {
public:
    RockPanel() : WornBlockPanel("rockPanelHitFx", animType::ICESHARDS, false) {
        skin = skins::numbered("panels", "rock_", 4);
        hasStartingPiece = false;
        defaultStrength = 3;
    }
};

} // namespace game

#pragma once
#include "kinds/KindSkins.hpp"
#include "kinds/panels/WornBlockPanel.hpp"

namespace game {

// A jelly block that hits and adjacent matches wear down.
class JellyPanel : public WornBlockPanel {
public:
    JellyPanel() : WornBlockPanel("rockPanelHitFx", animType::STONESHARDS, false) {
        skin = skins::numbered("panels", "jelly_", 2);
        hasStartingPiece = false;
    }
};

} // namespace game

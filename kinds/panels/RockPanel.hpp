#pragma once
#include "kinds/panels/WornBlockPanel.hpp"

namespace game {

// A rock block that hits and adjacent matches wear down.
class RockPanel : public WornBlockPanel {
public:
    RockPanel() : WornBlockPanel("rockPanelHitFx", animType::BINGSANPOSUI, false) {}
};

} // namespace game

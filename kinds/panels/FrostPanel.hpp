#pragma once
#include "kinds/panels/WornBlockPanel.hpp"

namespace game {

// Frost over a cell that hits and adjacent matches wear down; a refill may still fill it.
class FrostPanel : public WornBlockPanel {
public:
    FrostPanel() : WornBlockPanel("frostPanelHitFx", animType::ZHALAN, true) {}
};

} // namespace game

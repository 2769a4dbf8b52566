#pragma once
#include "kinds/panels/WornBlockPanel.hpp"

namespace game {

// A jelly block that hits and adjacent matches wear down.
class JellyPanel : public WornBlockPanel {
public:
    JellyPanel() : WornBlockPanel("rockPanelHitFx", animType::SHITOUPOSUI, false) {}
};

} // namespace game

#pragma once
#include "board/SubPanelDefinition.hpp"
#include "kinds/KindSkins.hpp"

namespace game {

// A wall. No piece falls, no run continues and no swap is made across it, and
// it blocks diagonal slides past it; a wall of strength N breaks at the N-th hit.
class WallSubPanel : public SubPanelDefinition {
public:
    WallSubPanel() {
        skin = skins::numbered("walls", "wall_", 3);
        defaultStrength = 1;
    }
    bool allowsGravity(SubBoardPanel*) override { return false; }
    bool isMatchable(SubBoardPanel*) override { return false; }
    bool isSwitchable(SubBoardPanel*) override { return false; }
    bool isSolid(SubBoardPanel*) override { return true; }
    void playAudioVisuals(SubBoardPanel*) override {}
};

} // namespace game

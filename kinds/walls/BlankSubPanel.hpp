#pragma once
#include "board/SubPanelDefinition.hpp"

namespace game {

// An open edge (a kind that lets everything across).
class BlankSubPanel : public SubPanelDefinition {
public:
    BlankSubPanel() {
        hasNoSkin = true;
    }
    bool allowsGravity(SubBoardPanel*) override { return true; }
    bool isMatchable(SubBoardPanel*) override { return true; }
    bool isSwitchable(SubBoardPanel*) override { return true; }
    bool isSolid(SubBoardPanel*) override { return false; }
    void playAudioVisuals(SubBoardPanel*) override {}
};

} // namespace game

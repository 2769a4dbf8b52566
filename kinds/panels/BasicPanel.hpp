#pragma once
#include "board/PanelDefinition.hpp"
#include "kinds/KindSkins.hpp"

namespace game {

// The plain open cell; every emptied cell reverts to it.
class BasicPanel : public PanelDefinition {
public:
    BasicPanel() {
        hasNoSkin = true;
        defaultStrength = 0;
    }
    bool allowsGravity(BoardPanel* bp) override { return true; }
    bool isMatchable(BoardPanel*) override { return true; }
    bool isSwitchable(BoardPanel*) override { return true; }
    bool isDestructible(BoardPanel*) override { return true; }
    bool isStealable(BoardPanel*) override { return true; }
    bool isFillable(BoardPanel*) override { return true; }
    bool isSolid(BoardPanel*) override { return false; }
    // Never worn down: hits pass it by.
    bool gotHit(BoardPanel*) override { return false; }
    void playAudioVisuals(BoardPanel*) override {}
    bool splashDamage(BoardPanel*) override { return false; }
};

} // namespace game

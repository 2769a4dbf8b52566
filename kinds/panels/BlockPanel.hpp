#pragma once
#include "board/PanelDefinition.hpp"

namespace game {

// A solid blocker: nothing falls into it, its piece cannot be swapped.
class BlockPanel : public PanelDefinition {
public:
    bool allowsGravity(BoardPanel* bp) override { return false; }
    bool isMatchable(BoardPanel*) override { return true; }
    bool isSwitchable(BoardPanel*) override { return false; }
    bool isDestructible(BoardPanel*) override { return true; }
    bool isStealable(BoardPanel*) override { return true; }
    bool isFillable(BoardPanel*) override { return false; }
    bool isSolid(BoardPanel*) override { return true; }
    // Never worn down: hits pass it by.
    bool gotHit(BoardPanel*) override { return false; }
    void playAudioVisuals(BoardPanel*) override {}
};

} // namespace game

#pragma once
#include "board/PanelDefinition.hpp"

namespace game {

// A hole: pieces fall into and through it only while a cell below it needs one.
class EmptyPanel : public PanelDefinition {
public:
    bool allowsGravity(BoardPanel* bp) override;
    bool isMatchable(BoardPanel*) override { return true; }
    bool isSwitchable(BoardPanel*) override { return false; }
    bool isDestructible(BoardPanel*) override { return true; }
    bool isStealable(BoardPanel*) override { return true; }
    bool isFillable(BoardPanel*) override { return false; }
    bool isSolid(BoardPanel*) override { return false; }
    // Never worn down: hits pass it by.
    bool gotHit(BoardPanel*) override { return false; }
    void playAudioVisuals(BoardPanel*) override {}
};

} // namespace game

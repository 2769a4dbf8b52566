#pragma once
#include "board/PanelDefinition.hpp"

namespace game {

// A jelly block that hits and adjacent matches wear down.
class JellyPanel : public PanelDefinition {
public:
    bool allowsGravity(BoardPanel* bp) override { return false; }
    bool isMatchable(BoardPanel*) override { return false; }
    bool isSwitchable(BoardPanel*) override { return false; }
    bool isDestructible(BoardPanel*) override { return false; }
    bool isStealable(BoardPanel*) override { return false; }
    bool isFillable(BoardPanel*) override { return false; }
    bool isSolid(BoardPanel*) override { return true; }
    // A match beside it wears it down.
    bool splashDamage(BoardPanel* bp) override;
    void playAudioVisuals(BoardPanel* bp) override;
};

} // namespace game

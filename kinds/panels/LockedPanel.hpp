#pragma once
#include "board/PanelDefinition.hpp"
#include "kinds/KindSkins.hpp"

namespace game {

// A lock over a piece: the piece still matches but stays put; each hit of the cell takes a point.
class LockedPanel : public PanelDefinition {
public:
    LockedPanel() {
        skin = skins::one("panels", "lock");
        isInFront = true;
    }
    bool allowsGravity(BoardPanel* bp) override { return true; }
    bool isMatchable(BoardPanel*) override { return true; }
    bool isSwitchable(BoardPanel*) override { return false; }
    bool isDestructible(BoardPanel*) override { return true; }
    bool isStealable(BoardPanel*) override { return false; }
    bool isFillable(BoardPanel*) override { return true; }
    bool isSolid(BoardPanel*) override { return true; }
    void playAudioVisuals(BoardPanel* bp) override;
};

} // namespace game

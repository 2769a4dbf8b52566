#pragma once
#include "board/PanelDefinition.hpp"

namespace game {

// A starting point for new panel kinds; no level carries it. Takes two points a hit.
class APanelTemplate : public PanelDefinition {
public:
    bool allowsGravity(BoardPanel* bp) override { return true; }
    bool isMatchable(BoardPanel*) override { return true; }
    bool isSwitchable(BoardPanel*) override { return true; }
    bool isDestructible(BoardPanel*) override { return true; }
    bool isStealable(BoardPanel*) override { return true; }
    bool isFillable(BoardPanel*) override { return true; }
    bool isSolid(BoardPanel*) override { return false; }
    bool gotHit(BoardPanel* bp) override;
    bool splashDamage(BoardPanel*) override { return false; }
    void playAudioVisuals(BoardPanel*) override {}
    void onGameStart(Board*) override {}
    void onPanelCreate(BoardPanel*) override {}
    void onPanelDestroy(BoardPanel*) override {}
    void onPanelClicked(BoardPanel*) override {}
    void onPlayerMove(BoardPanel*) override {}
    void onBoardStabilize(BoardPanel*) override {}
};

} // namespace game

#pragma once
// The portal exit: it takes no falling piece and no refill, and lets the
// piece that jumped into it fall on by ordinary gravity. It pairs with the
// entrances of its strength (see PortalA).
#include "board/PanelDefinition.hpp"
#include "kinds/KindSkins.hpp"

namespace game {

class PortalB : public PanelDefinition {
public:
    PortalB() {
        skin = skins::one("panels", "portal_out");
    }
    bool allowsGravity(BoardPanel*) override { return false; }
    bool isMatchable(BoardPanel*) override { return false; }
    bool isSwitchable(BoardPanel*) override { return false; }
    bool isDestructible(BoardPanel*) override { return true; }
    bool isStealable(BoardPanel*) override { return true; }
    bool isFillable(BoardPanel*) override { return false; }
    bool isSolid(BoardPanel*) override { return false; }
    bool gotHit(BoardPanel*) override { return false; }
    bool splashDamage(BoardPanel*) override { return false; }
    void onGameStart(Board*) override {}
    void onPanelCreate(BoardPanel* bp) override;
    void onPanelDestroy(BoardPanel*) override {}
    void onPlayerMove(BoardPanel*) override {}
    void onBoardStabilize(BoardPanel*) override {}
    void playAudioVisuals(BoardPanel*) override {}
};

} // namespace game

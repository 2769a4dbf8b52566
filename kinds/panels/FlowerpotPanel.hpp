#pragma once
#include "board/PanelDefinition.hpp"
#include "kinds/KindSkins.hpp"
#include "platform/core/Object.hpp"

namespace game {

class GoalBoard;

// A pot flowers grow up from; it never breaks and lists its cell with the goal model once.
class FlowerpotPanel : public PanelDefinition {
public:
    FlowerpotPanel() {
        skin = skins::one("panels", "flowerpot");
        hasStartingPiece = false;
    }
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
    void onPanelCreate(BoardPanel* bp) override;
};

} // namespace game

#pragma once
#include "board/PanelDefinition.hpp"

namespace game {

// The rules shared by the cells that hold no piece of their own (a blocker
// and the holes): nothing is swapped into or fills them, and hits pass them
// by. A solid one also lets nothing fall into it.
class NoPiecePanel : public PanelDefinition {
public:
    explicit NoPiecePanel(bool solid) : solid_(solid) {}
    bool allowsGravity(BoardPanel*) override { return !solid_; }
    bool isMatchable(BoardPanel*) override { return true; }
    bool isSwitchable(BoardPanel*) override { return false; }
    bool isDestructible(BoardPanel*) override { return true; }
    bool isStealable(BoardPanel*) override { return true; }
    bool isFillable(BoardPanel*) override { return false; }
    bool isSolid(BoardPanel*) override { return solid_; }
    // Never worn down: hits pass it by.
    bool gotHit(BoardPanel*) override { return false; }
    void playAudioVisuals(BoardPanel*) override {}

protected:
    // A hole shows nothing and holds nothing, not even a plain cell below.
    void dressAsHole() {
        hasNoSkin = true;
        hasStartingPiece = false;
        hasDefaultPanel = false;
        defaultStrength = 0;
    }

private:
    bool solid_;
};

} // namespace game

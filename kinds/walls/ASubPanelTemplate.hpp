/*
 * Gives a new edge kind open defaults to override: pieces fall, match and switch across it, and
 * the game events do nothing. Only a hit has an effect, since it still lowers the panel's
 * durability.
 */
#pragma once
#include "board/SubPanelDefinition.hpp"

namespace game {

// A starting point for new edge kinds; never placed on a holder.
class ASubPanelTemplate : public SubPanelDefinition {
public:
    bool gotHit(SubBoardPanel* sbp) override;
    void onGameStart(SubBoardPanel*) override {}
    void onPanelCreate(SubBoardPanel*) override {}
    void onPanelDestroy(SubBoardPanel*) override {}
    void onPlayerMove(SubBoardPanel*) override {}
    void onBoardStabilize(SubBoardPanel*) override {}
    bool allowsGravity(SubBoardPanel*) override { return true; }
    bool isMatchable(SubBoardPanel*) override { return true; }
    bool isSwitchable(SubBoardPanel*) override { return true; }
    bool isSolid(SubBoardPanel*) override { return false; }
    void playAudioVisuals(SubBoardPanel*) override {}

protected:
    // Protected, so the class can be built only as the base of a derived kind.
    ASubPanelTemplate() = default;
};

} // namespace game

#pragma once
// Holds the place on the holder of a panel kind that has no class. It answers
// like an open cell; the level loader refuses levels that use it.
#include <string>

#include "board/PanelDefinition.hpp"

namespace game {

class PanelKindStandIn : public PanelDefinition {
public:
    explicit PanelKindStandIn(std::string standsFor) : standsFor_(std::move(standsFor)) {}
    std::string kindClass() const override { return standsFor_; }
    bool allowsGravity(BoardPanel*) override { return true; }
    bool isMatchable(BoardPanel*) override { return true; }
    bool isSwitchable(BoardPanel*) override { return true; }
    bool isDestructible(BoardPanel*) override { return true; }
    bool isStealable(BoardPanel*) override { return true; }
    bool isFillable(BoardPanel*) override { return true; }
    bool isSolid(BoardPanel*) override { return false; }
    void playAudioVisuals(BoardPanel*) override {}

private:
    std::string standsFor_;
};

} // namespace game

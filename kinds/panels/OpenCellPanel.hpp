#pragma once
#include "board/PanelDefinition.hpp"

namespace game {

// The answers of an open cell: pieces fall through it, match, swap, are
// destroyed, stolen and refilled, and nothing stands in it. Kinds that behave
// so start from here and add what is their own.
class OpenCellPanel : public PanelDefinition {
public:
    bool allowsGravity(BoardPanel*) override { return true; }
    bool isMatchable(BoardPanel*) override { return true; }
    bool isSwitchable(BoardPanel*) override { return true; }
    bool isDestructible(BoardPanel*) override { return true; }
    bool isStealable(BoardPanel*) override { return true; }
    bool isFillable(BoardPanel*) override { return true; }
    bool isSolid(BoardPanel*) override { return false; }
    void playAudioVisuals(BoardPanel*) override {}
};

} // namespace game

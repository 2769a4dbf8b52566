#pragma once
#include "kinds/panels/NoPiecePanel.hpp"

namespace game {

// A hole that lets nothing fall through it.
class EmptyNoFallingPanel : public NoPiecePanel {
public:
    EmptyNoFallingPanel() : NoPiecePanel(true) {
        dressAsHole();
    }
};

} // namespace game

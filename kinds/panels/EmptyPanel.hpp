#pragma once
#include "kinds/panels/NoPiecePanel.hpp"

namespace game {

// A hole: pieces fall into and through it only while a cell below it needs one.
class EmptyPanel : public NoPiecePanel {
public:
    EmptyPanel() : NoPiecePanel(false) {
        dressAsHole();
    }
    bool allowsGravity(BoardPanel* bp) override;
};

} // namespace game

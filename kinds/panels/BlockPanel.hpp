#pragma once
#include "kinds/KindSkins.hpp"
#include "kinds/panels/NoPiecePanel.hpp"

namespace game {

// A solid blocker: nothing falls into it, its piece cannot be swapped.
class BlockPanel : public NoPiecePanel {
public:
    BlockPanel() : NoPiecePanel(true) {
        // The border kind: its strength is the border shape code 1..40.
        skin = skins::numbered("panels", "border_", 40, true);
        hasStartingPiece = false;
        hasDefaultPanel = false;
    }
};

} // namespace game

#pragma once
#include "kinds/panels/NoPiecePanel.hpp"

namespace game {

// A solid blocker: nothing falls into it, its piece cannot be swapped.
class BlockPanel : public NoPiecePanel {
public:
    BlockPanel() : NoPiecePanel(true) {}
};

} // namespace game

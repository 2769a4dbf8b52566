#pragma once
#include "kinds/panels/OpenCellPanel.hpp"

namespace game {

// The plain open cell; every emptied cell reverts to it.
class BasicPanel : public OpenCellPanel {
public:
    bool isBasicPanel() const override { return true; }
    BasicPanel() {
        hasNoSkin = true;
        defaultStrength = 0;
    }
    // Never worn down: hits pass it by.
    bool gotHit(BoardPanel*) override { return false; }
    bool splashDamage(BoardPanel*) override { return false; }
};

} // namespace game

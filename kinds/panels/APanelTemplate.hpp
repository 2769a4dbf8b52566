#pragma once
#include "kinds/panels/OpenCellPanel.hpp"

namespace game {

// A starting point for new panel kinds; no level carries it. Takes two points a hit.
class APanelTemplate : public OpenCellPanel {
public:
    bool gotHit(BoardPanel* bp) override;
    bool splashDamage(BoardPanel*) override { return false; }
    void onGameStart(Board*) override {}
    void onPanelCreate(BoardPanel*) override {}
    void onPanelDestroy(BoardPanel*) override {}
    void onPanelClicked(BoardPanel*) override {}
    void onPlayerMove(BoardPanel*) override {}
    void onBoardStabilize(BoardPanel*) override {}
};

} // namespace game

#pragma once
#include "kinds/KindSkins.hpp"
#include "kinds/panels/OpenCellPanel.hpp"

namespace game {

// The shade under a piece: destroying the pieces that stand on it clears it,
// one point per piece, and its last point counts towards the shade goal.
//
// The count runs while the cell still holds its piece (asked before the
// piece is destroyed) or with the hit that takes the last point, whichever
// comes first; a counted cell leaves the goal model's shade list, so one
// shade never counts twice.
class ShadedPanel : public OpenCellPanel {
public:
    bool isShadedPanel() const override { return true; }
    ShadedPanel() {
        skin = skins::numbered("panels", "shade_", 2);
    }

    // Counts the shade as a side effect (see above); always true.
    bool isDestructible(BoardPanel* bp) override;
    bool gotHit(BoardPanel* bp) override;
    void onPanelCreate(BoardPanel* bp) override;
    void playAudioVisuals(BoardPanel* bp) override;

private:
    // lastPointNow: the hit that takes the point, which may come after the
    // piece has left (a marked piece's destroy hits its panels afterwards).
    void shadeCount(BoardPanel* bp, bool lastPointNow);
};

} // namespace game

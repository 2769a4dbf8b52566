#pragma once
#include "kinds/KindSkins.hpp"
#include "kinds/panels/SolidObstaclePanel.hpp"

namespace game {

// A tree that hits and matches beside it cut down one point at a time; the
// last point counts towards the tree goal, and on a tree level the tree
// flies to the HUD as it goes.
class ChristmasTreePanel : public SolidObstaclePanel {
public:
    ChristmasTreePanel() {
        // Fuller with every point taken: plain at 3, baubles at 2, lit at its last.
        skin = {skins::one("panels", "tree_3")[0], skins::one("panels", "tree_2")[0], skins::one("panels", "tree_1")[0]};
        hasStartingPiece = false;
    }

    bool gotHit(BoardPanel* bp) override;
    bool splashDamage(BoardPanel* bp) override;
    void onPanelDestroy(BoardPanel* bp) override;
    void playAudioVisuals(BoardPanel* bp) override;

private:
    void takePoint(BoardPanel* bp);
    void flyToHud(BoardPanel* bp);
};

} // namespace game

#pragma once
#include "kinds/panels/SolidObstaclePanel.hpp"

namespace game {

class WinningConditions;

// A tree that hits and matches beside it cut down one point at a time; the
// last point counts towards the tree goal, and on a tree level the tree
// flies to the HUD as it goes.
class ChristmasTreePanel : public SolidObstaclePanel {
public:
    WinningConditions* wc() const;

    bool gotHit(BoardPanel* bp) override;
    bool splashDamage(BoardPanel* bp) override;
    void onPanelDestroy(BoardPanel* bp) override;
    void playAudioVisuals(BoardPanel* bp) override;

private:
    void takePoint(BoardPanel* bp);
    void flyToHud(BoardPanel* bp);
};

} // namespace game

#pragma once
#include "kinds/KindSkins.hpp"
#include "kinds/panels/SolidObstaclePanel.hpp"
#include "platform/core/Object.hpp"

namespace game {

class GoalBoard;

// A flower on a stalk that grows up its column from a flowerpot (the goal
// model grows it after moves). A blow on any flower of a column cuts the two
// highest flowers of that column, whichever was hit; a lone flower in row 1
// cannot be cut. It stands at index 14 of the panel holder.
class FlowerPanel : public SolidObstaclePanel {
public:
    FlowerPanel() {
        skin = skins::numbered("panels", "flower_", 2);
        hasStartingPiece = false;
    }

    bool gotHit(BoardPanel* bp) override { return cut(bp); }
    bool splashDamage(BoardPanel* bp) override { return cut(bp); }
    void onPanelCreate(BoardPanel* bp) override;
    void onPlayerMove(BoardPanel*) override {}
    void playAudioVisuals(BoardPanel* bp) override;

private:
    bool cut(BoardPanel* bp);
    bool cutAt(GoalBoard& w, int x, int y, bool remember);
};

} // namespace game

#pragma once
#include "kinds/KindSkins.hpp"
#include "kinds/panels/SolidObstaclePanel.hpp"
#include "platform/core/Object.hpp"

namespace game {

class GoalBoard;

// The wandering monster: it sits on a piece and, between moves, wanders to a
// free neighbour cell (the goal model moves it). A blow takes its armour
// (strength 3 -> 2) and stuns it for two moves; a blow on the bare monster
// kills it and counts it towards the monster goal. It stands at index 15 of
// the panel holder.
class RandomMonsterPanel : public SolidObstaclePanel {
public:

    RandomMonsterPanel() : SolidObstaclePanel(true) {
        skin = skins::numbered("panels", "wandering_monster_", 3);
        isInFront = true;
    }
    bool gotHit(BoardPanel* bp) override { return blow(bp); }
    bool splashDamage(BoardPanel* bp) override { return blow(bp); }
    void onPanelCreate(BoardPanel* bp) override;
    void onPanelDestroy(BoardPanel* bp) override;
    void playAudioVisuals(BoardPanel* bp) override;

private:
    bool blow(BoardPanel* bp);
};

} // namespace game

#pragma once
#include "kinds/KindSkins.hpp"
#include "kinds/panels/SolidObstaclePanel.hpp"
#include "platform/core/Object.hpp"

namespace game {

class GoalBoard;

// Chocolate: a solid block that spreads into a free neighbour after every
// move in which no chocolate was splashed (the goal model's spread reads the
// list and the flag kept here). A match beside it takes a point, stops that
// move's spread and ends this chocolate's spreading; a power's hit only takes
// a point. It stands at index 12 of the panel holder.
class ChocolatePanel : public SolidObstaclePanel {
public:
    ChocolatePanel() {
        skin = skins::numbered("panels", "chocolate_", 2);
        hasStartingPiece = false;
    }

    bool splashDamage(BoardPanel* bp) override;
    void onPanelCreate(BoardPanel* bp) override;
    void onPlayerMove(BoardPanel* bp) override;
    void playAudioVisuals(BoardPanel* bp) override;
};

} // namespace game

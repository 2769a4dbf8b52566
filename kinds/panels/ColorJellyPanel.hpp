#pragma once
#include "kinds/KindSkins.hpp"
#include "kinds/panels/SolidObstaclePanel.hpp"
#include "platform/core/Object.hpp"

namespace game {

class Board;
class GoalBoard;

// Coloured jelly: its strength is its colour slot + 1, and only a match of
// that colour beside it breaks it (a match of another colour only re-draws
// it); any hit breaks it whatever its colour. A broken jelly counts towards
// the colour-jelly goal once, also when further layers lie under it.
class ColorJellyPanel : public SolidObstaclePanel {
public:
    bool takesMatchSplash() const override { return true; }
    ColorJellyPanel() {
        skin = skins::perColour("panels", "colour_jelly_");
        hasStartingPiece = false; // a block of jelly, no candy inside
    }

    bool gotHit(BoardPanel* bp) override;
    // The match splash names the matched cell, whose colour decides.
    bool splashDamageFromMatch(BoardPanel* bp, Board* bd) override;
    void onPanelCreate(BoardPanel* bp) override;
    void onPanelDestroy(BoardPanel* bp) override;
    void playAudioVisuals(BoardPanel* bp) override;

private:
    void broken(BoardPanel* bp);
};

} // namespace game

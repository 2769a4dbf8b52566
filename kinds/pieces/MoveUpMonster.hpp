#pragma once
// The climbing monster (kind index 7): a coloured piece that climbs one cell
// after every player move by a forced swap with the piece above. Destroying
// it collects it for the level's monster goal of its colour, unless it stands
// at rest on one of the goal cells: that is how the goal model takes away a
// monster that reached its goal, which loses the level.
#include "kinds/KindSkins.hpp"
#include "kinds/pieces/PowerlessPiece.hpp"

namespace game {

class MoveUpMonster : public PowerlessPiece {
public:
    bool isClimbingMonster() const override { return true; }
    MoveUpMonster() {
        skin = skins::perColour("pieces", "climbing_monster_");
    }
    void onPieceCreated(GamePiece* gp) override;
    void onPieceDestroyed(GamePiece* gp) override;
    void onPieceDestroyed(GamePiece* gp, float waittime) override;
    void onPlayerMove(Board* board) override;

    // Waits out the loop's timings, then climbs one cell unless the monster is
    // on the top row or another monster stands above it.
    engine::Routine forceMove(Board* board);

private:
    void collect(GamePiece* gp, float wait);
};

} // namespace game

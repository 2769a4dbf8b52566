#pragma once
// The countdown bomb: a coloured piece showing the moves it has left on its
// face (the text label of its object's child "CountDownText"). It starts at
// the goal model's BoomMoves, every player move takes one away, and at 0 it
// flies at the camera and the level is lost (end reason 3). Matched away
// before that, it only shows its defusing effect.
//
// Each bomb keeps its count with the kind, by piece; the label only shows it.
// A bomb that goes off leaves its cell at once: the flight carries its object
// alone and releases exactly that object when it ends.
#include <memory>
#include <vector>

#include "kinds/KindSkins.hpp"
#include "kinds/pieces/WeightedSpawnPiece.hpp"

namespace engine {
class TextMesh;
}

namespace game {

class CountDownBoom : public WeightedSpawnPiece {
public:
    CountDownBoom() {
        skin = skins::perColour("pieces", "countdown_bomb_");
    }
    static constexpr const char* labelName = "CountDownText";

    // The label last written by the kind.
    engine::Ref<engine::TextMesh> countdownText;

    void onPieceCreated(GamePiece* gp) override;
    void onPieceDestroyed(GamePiece* gp) override;
    void onPieceDestroyed_sign(GamePiece* gp) override;
    void onPieceDestroyed(GamePiece* gp, float waittime) override;
    void onPlayerMove(Board* board) override;
    PieceDefinition* chanceToSpawnThis(int x, int y) override;

    // The moves the bomb in this cell has left, or -1 when it holds none.
    int movesLeft(const Board* board) const;

    // Sends the expired bomb's object towards the camera; onCompelet ends it.
    void BoomFireEffect(Board* board);
    void onCompelet(engine::SceneObject* flying);

private:
    struct Count {
        std::weak_ptr<GamePiece> piece;
        int left = 0;
    };
    Count* countOf(const GamePiece* gp);
    void forget(const GamePiece* gp);
    void show(GamePiece* gp, int left);
    std::vector<Count> counts_;
};

} // namespace game

#pragma once
// The neutral piece kind new kinds are written from. It forms no pattern,
// has no power or combination, offers nothing at a refill and keeps the base
// run collector and removal. No level places it.
#include "board/PieceDefinition.hpp"

namespace game {

class APieceTemplate : public PieceDefinition {
public:
    APieceTemplate() {
        isSpecial = true;
        createdByMatch = false;
    }
    bool matchConditions(int, int, std::vector<Board*>&, std::vector<Board*>&, std::vector<Board*>&,
                         std::vector<Board*>&) override {
        return false;
    }
    bool performPower(const CellRef&) override { return false; }
    bool powerMatched(const CellRef&, const CellRef&, bool, GamePiece*, GamePiece*) override { return false; }
    using PieceDefinition::powerMatched;
    void onGameStart(Board*) override {}
    void onPieceCreated(GamePiece*) override {}
    void onPieceDestroyed(GamePiece*) override {}
    using PieceDefinition::onPieceDestroyed;
    void onPieceClicked(GamePiece*) override {}
    void onPlayerMove(Board*) override {}
    void onBoardStabilize(Board*) override {}
    void splashDamage(Board*) override {}
    std::string getSkin(int num) override { return PieceDefinition::getSkin(num); }
    PieceDefinition* chanceToSpawnThis(int, int) override { return nullptr; }
    int skinToUseDuringSpawn(int, int) override { return 0; }
    void extraPiecePositioning(engine::SceneObject*) override {}
    bool checkPattern(int xPos, int yPos, int checkNum) override { return PieceDefinition::checkPattern(xPos, yPos, checkNum); }
};

} // namespace game

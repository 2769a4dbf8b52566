#pragma once
// The colour bomb, made from a straight run of five or more; it carries no
// colour of its own (colour slot 0).
//
// Set off by another power it clears a colour drawn among the active colours.
// Swapped with a normal piece it clears that piece's colour; with a striped
// piece or a bomb it turns every normal piece of the partner's colour into
// striped pieces or bombs and fires them one by one; with another colour bomb
// it clears the whole board in a diamond wave. It counts for the goal of
// setting off colour bombs, never for colour goals.
#include <memory>
#include <string>
#include <vector>

#include "board/PieceDefinition.hpp"
#include "kinds/EffectTemplateSource.hpp"
#include "kinds/pieces/MergeEffects.hpp"
#include "platform/core/Routine.hpp"

namespace game {


class SpecialFive : public PieceDefinition, public EffectTemplateSource {
public:
    bool isReshuffled() const override { return true; }
    // The effect that flies from a piece of each colour slot into the colour bomb.
    std::vector<std::string> fiveMergeEffect;

    SpecialFive();

    bool matchConditions(int xPos, int yPos, std::vector<Board*>& linkedCubesX, std::vector<Board*>& linkedCubesY,
                         std::vector<Board*>& linkedCubesTRBL, std::vector<Board*>& linkedCubesTLBR) override;
    bool performPower(const CellRef& arrayRef) override;
    bool powerMatched(const CellRef& posA, const CellRef& posB, bool execute, GamePiece* thisGp, GamePiece* otherGp) override;
    using PieceDefinition::powerMatched;
    void onPieceDestroyed(GamePiece* gp) override;
    void onPieceDestroyed(GamePiece* gp, float waittime) override;
    void onPieceDestroyed_sign(GamePiece* gp) override;
    void extraPiecePositioning(engine::SceneObject* thisPiece) override;

    std::vector<std::string> effectTemplates() const override { return fiveMergeEffect; }
    void onDestroyEffect(engine::SceneObject* go) { special::onDestroyEffect(go); }

    // A cell whose piece the colour clearing of colour c takes.
    static bool isColourTarget(const Board* cell, int c);

    // Clears colour slotNum towards arrayRef. `own` is the colour bomb when it
    // is still on the board (a combination); it is hidden when its effects fly.
    engine::Routine specialFiveColored(CellRef arrayRef, Board* thisBd, int slotNum, float delay, bool visuals,
                                       std::shared_ptr<GamePiece> own);
    engine::Routine specialMergeFive(CellRef posA, CellRef posB, std::shared_ptr<GamePiece> thisGp,
                                     std::shared_ptr<GamePiece> otherGp, float delay);
    // The striped (toBomb false) and bomb (true) combinations.
    engine::Routine doPowerMergeFiveVH(CellRef posA, CellRef posB, std::shared_ptr<GamePiece> thisGp,
                                       std::shared_ptr<GamePiece> otherGp, float delay);
    engine::Routine doPowerMergeFiveX(CellRef posA, CellRef posB, std::shared_ptr<GamePiece> thisGp,
                                      std::shared_ptr<GamePiece> otherGp, float delay);
    engine::Routine doPowerMergeFiveFive(CellRef posA, CellRef posB, std::shared_ptr<GamePiece> thisGp,
                                         std::shared_ptr<GamePiece> otherGp);

private:
    engine::Routine convertAndFire(CellRef posA, CellRef posB, std::shared_ptr<GamePiece> thisGp, int partnerSlot,
                                   float delay, bool toBomb);
};

} // namespace game

#pragma once
// The area bomb, made where runs cross along two axes (an L, T or cross; on
// hexagon boards any two of the three axes); it keeps the run's colour.
//
// Reached by a destroy it blasts the ring around it, and 2 s later blasts
// again around the cell it then stands in (it may have fallen); it leaves at
// 2.1 s. Each blast holds the board from the next frame until 0.3 s later.
// Swapped with a striped piece: one blast plus three rows and three columns
// (on hexagon boards the column and both diagonals). Swapped with a bomb: both
// blast at radius 2, then at radius 1 two seconds later.
#include <string>
#include <vector>

#include "board/BoardEnums.hpp"
#include "board/PieceDefinition.hpp"
#include "kinds/EffectTemplateSource.hpp"
#include "kinds/pieces/BoardFreeze.hpp"
#include "kinds/pieces/MergeEffects.hpp"
#include "platform/core/Object.hpp"

namespace game {


class BombPiece : public PieceDefinition, public EffectTemplateSource {
public:
    bool isReshuffled() const override { return true; }
    // The object shaken at every blast.
    engine::Ref<engine::SceneObject> GMPanel;
    // Merge effect per colour slot.
    std::vector<std::string> BoomMergeEffect;

    BombPiece();

    bool matchConditions(int xPos, int yPos, std::vector<Board*>& linkedCubesX, std::vector<Board*>& linkedCubesY,
                         std::vector<Board*>& linkedCubesTRBL, std::vector<Board*>& linkedCubesTLBR) override;
    bool performPower(const CellRef& arrayRef) override;
    bool powerMatched(const CellRef& posA, const CellRef& posB, bool execute, GamePiece* thisGp, GamePiece* otherGp) override;
    using PieceDefinition::powerMatched;
    void onPieceDestroyed(GamePiece* gp) override;
    void onPieceDestroyed(GamePiece* gp, float waittime) override;
    void onPieceDestroyed_sign(GamePiece* gp) override;

    std::vector<std::string> effectTemplates() const override { return BoomMergeEffect; }
    void onDestroyEffect(engine::SceneObject* go) { special::onDestroyEffect(go); }

    // One blast of the cells at ring distance 1..radius.
    void doBombPower(const CellRef& arrayRef, int radius);
    engine::Routine newDoBombPower(CellRef arrayRef);
    engine::Routine doBombPowerDelayTime(float time, bool fall) { return special::freezeBoard(time, fall); }
    engine::Routine doPowerMergeX(CellRef posA, CellRef posB, int radius);
    engine::Routine doPowerMergeXX(CellRef posA, CellRef posB, int radius, std::shared_ptr<GamePiece> thisGp,
                                   std::shared_ptr<GamePiece> otherGp);

private:
    // Lines from `at` in `dir` past its neighbour, 0.1 s per cell.
    void line(Board* at, BoardDirection dir);
    void shake();
};

} // namespace game

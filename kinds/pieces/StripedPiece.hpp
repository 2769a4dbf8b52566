#pragma once
// What the two striped kinds share: made from a straight run of four, their
// power sweeps a line outward from their cell one cell per 0.1 s, and two
// striped pieces swapped together fire both lines through the partner's cell.
//
// HorizontalPiece clears its row (on hexagon boards the two diagonals);
// VerticalPiece clears its column. On square boards a row or column power
// holds the whole board (every cell falling) from the next frame until 0.5 s
// after it fired. A striped piece keeps the colour slot of the piece it was
// made from; it counts one use of the striped goal per fired power and two
// per combination, and it counts for colour goals by its colour.
#include <functional>
#include <string>
#include <vector>

#include "board/PieceDefinition.hpp"
#include "kinds/EffectTemplateSource.hpp"
#include "kinds/pieces/MergeEffects.hpp"
#include "platform/core/Routine.hpp"

namespace game {

class StripedPiece : public PieceDefinition, public EffectTemplateSource {
public:
    bool isReshuffled() const override { return true; }
    bool matchConditions(int xPos, int yPos, std::vector<Board*>& linkedCubesX, std::vector<Board*>& linkedCubesY,
                         std::vector<Board*>& linkedCubesTRBL, std::vector<Board*>& linkedCubesTLBR) override;
    bool performPower(const CellRef& arrayRef) override;
    bool powerMatched(const CellRef& posA, const CellRef& posB, bool execute, GamePiece* thisGp, GamePiece* otherGp) override;
    using PieceDefinition::powerMatched;
    void onPieceDestroyed(GamePiece* gp) override;
    void onPieceDestroyed(GamePiece* gp, float waittime) override;
    void onPieceDestroyed_sign(GamePiece* gp) override;

    std::vector<std::string> effectTemplates() const override { return mergeEffects(); }
    void onDestroyEffect(engine::SceneObject* go) { special::onDestroyEffect(go); }

    // The kind's own line through the cell, with its effects and the freeze.
    virtual void doLinePower(const CellRef& arrayRef) = 0;
    // The other line of a combination through the cell, without the freeze.
    virtual void doCrossingLine(const CellRef& arrayRef) = 0;

    engine::Routine playEffect(int x, int y);
    engine::Routine doPowerMergeHV(CellRef posA, CellRef posB, Board* thisBd, Board* otherBd);

protected:
    // The kind's sprites are the "pieces" set's skinPrefix followed by each colour.
    explicit StripedPiece(const std::string& skinPrefix);

    virtual bool acceptsRuns(const std::vector<Board*>& X, const std::vector<Board*>& Y, const std::vector<Board*>& TRBL,
                             const std::vector<Board*>& TLBR) const = 0;
    virtual const std::vector<Board*>& mergeList(const std::vector<Board*>& X, const std::vector<Board*>& Y) const = 0;
    virtual const std::vector<std::string>& mergeEffects() const = 0;
    // Where a new piece's creation effect shows (the vertical kind also records it).
    virtual void noteCreatedAt(int, int) {}

    // The sweeps both kinds use.
    void rowLine(const CellRef& at);
    void columnLine(const CellRef& at);
    void diagonalLines(const CellRef& at);
    // Starts the hold before the sweep and its release 0.5 s later.
    void freezeAround(const std::function<void()>& sweep);
};

namespace special {
// Either striped kind.
bool isStriped(const PieceDefinition* pd);
} // namespace special

} // namespace game

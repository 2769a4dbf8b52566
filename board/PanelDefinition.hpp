#pragma once
// Base class of every cell-panel kind (the ground and obstacles of a cell).
//
// One shared component per kind sits on the level's panel holder; entry 0 of
// GameManager::panelTypes is the basic kind an emptied cell reverts to. The
// top layer of a cell answers the seven questions below for that cell.
//
// Operations, in the order of the table:
//   gotHit(bp)            the cell was hit; base: playAudioVisuals, top durability -1, true
//   onGameStart(board), onPanelCreate(bp), onPanelDestroy(bp), onPanelClicked(bp),
//   onPlayerMove(bp), onBoardStabilize(bp)   hooks; empty here
//   splashDamage(bp)      a match beside the cell; false (undamaged) here
//   splashDamageFromMatch(bp, matched)  the same, told the matched cell; false here
//                         (its own name, so a kind that overrides one form
//                         never hides the other)
//   allowsGravity   pieces may fall into or through the cell
//   isMatchable     the cell's piece may join runs
//   isSwitchable    it may be swapped
//   isDestructible  it may be destroyed
//   isStealable     gravity may pull it out of the cell
//   isFillable      the cell may receive a piece on reset
//   isSolid         the cell blocks diagonal slides past it
//   playAudioVisuals      the kind's hit sound and effect
// A hit or splash that answers true tells the stack the layer was damaged.
#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace game {

class Board;
class BoardPanel;
class GameManager;

class PanelDefinition : public engine::Component {
public:
    bool isInFront = false;
    bool hasStartingPiece = true;
    bool hasDefaultPanel = true;
    bool showSkinUnderMultiPanels = true;
    bool hasNoSkin = false;
    int defaultStrength = 1;
    // Template paths by durability: a layer shows min(count - 1, |durability - 1|).
    std::vector<std::string> skin;

    GameManager* gm() const;
    virtual std::string kindClass() const { return className(); }

    // The few kinds the board's own passes treat apart, each answered by the
    // kind itself (the kinds stand above the board):
    //   isBasicPanel       the plain open cell (climbing monsters enter through
    //                      it; the pair shuffle takes its pieces)
    //   isShadedPanel      the shaded cell, whose pieces one shuffle takes too
    //   takesMatchSplash   a neighbouring match splashes it as a match
    //                      (splashDamageFromMatch), not as a plain splash
    virtual bool isBasicPanel() const { return false; }
    virtual bool isShadedPanel() const { return false; }
    virtual bool takesMatchSplash() const { return false; }

    virtual bool gotHit(BoardPanel* bp);
    virtual void onGameStart(Board* board) {}
    virtual void onPanelCreate(BoardPanel* bp) {}
    virtual void onPanelDestroy(BoardPanel* bp) {}
    virtual void onPanelClicked(BoardPanel* bp) {}
    virtual void onPlayerMove(BoardPanel* bp) {}
    virtual void onBoardStabilize(BoardPanel* bp) {}
    virtual bool splashDamage(BoardPanel* bp) { return false; }
    virtual bool splashDamageFromMatch(BoardPanel* bp, Board* matched) { return false; }
    virtual bool allowsGravity(BoardPanel* bp) = 0;
    virtual bool isMatchable(BoardPanel* bp) = 0;
    virtual bool isSwitchable(BoardPanel* bp) = 0;
    virtual bool isDestructible(BoardPanel* bp) = 0;
    virtual bool isStealable(BoardPanel* bp) = 0;
    virtual bool isFillable(BoardPanel* bp) = 0;
    virtual bool isSolid(BoardPanel* bp) = 0;
    virtual void playAudioVisuals(BoardPanel* bp) = 0;
};

// Whether two kinds are of the same class (layers merge and sort by class).
bool sameKindClass(const PanelDefinition* a, const PanelDefinition* b);

} // namespace game

#pragma once
// Base class of every wall kind (what an edge between two cells may carry).
//
// Operations, in the order of the table:
//   gotHit(sbp)      the edge was hit; base: playAudioVisuals, durability -1, true
//   onGameStart, onPanelCreate, onPanelDestroy, onPlayerMove, onBoardStabilize   hooks; empty here
//   allowsGravity    a piece may fall across the edge
//   isMatchable      a run may continue across it
//   isSwitchable     two pieces may be swapped across it
//   isSolid          it blocks a diagonal slide past it
//   playAudioVisuals the kind's hit sound and effect
// An edge without a kind is open: gravity, runs and swaps pass, not solid.
#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace game {

class SubBoardPanel;
class GameManager;

class SubPanelDefinition : public engine::Component {
public:
    bool isInFront = false; // declared for the kinds; the board does not read it
    bool hasNoSkin = false;
    int defaultStrength = 0;
    std::vector<std::string> skin;

    GameManager* gm() const;
    virtual std::string kindClass() const { return className(); }

    virtual bool gotHit(SubBoardPanel* sbp);
    virtual void onGameStart(SubBoardPanel* sbp) {}
    virtual void onPanelCreate(SubBoardPanel* sbp) {}
    virtual void onPanelDestroy(SubBoardPanel* sbp) {}
    virtual void onPlayerMove(SubBoardPanel* sbp) {}
    virtual void onBoardStabilize(SubBoardPanel* sbp) {}
    virtual bool allowsGravity(SubBoardPanel* sbp) = 0;
    virtual bool isMatchable(SubBoardPanel* sbp) = 0;
    virtual bool isSwitchable(SubBoardPanel* sbp) = 0;
    virtual bool isSolid(SubBoardPanel* sbp) = 0;
    virtual void playAudioVisuals(SubBoardPanel* sbp) = 0;
};

} // namespace game

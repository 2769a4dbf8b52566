#pragma once
// The portal entrance. An entrance and an exit (PortalB) whose layers have
// the same strength form a pair; the strength is the channel, and portals are
// never worn down. A piece that has come to rest in the entrance jumps to the
// paired exit the next time gravity asks the entrance whether pieces may fall
// into it, and falls on from there. The entrance admits a falling piece only
// while its exit is empty and a cell beyond the exit needs filling.
//
// The jump hands the piece over as gravity does: the exit cell takes it
// through its setter (marked changed) and the piece's object answers taps
// and drags as the exit's.
#include <string>
#include <utility>
#include <vector>

#include "board/BoardPanel.hpp"
#include "board/PanelDefinition.hpp"
#include "board/PieceDefinition.hpp"
#include "kinds/KindSkins.hpp"

namespace game {

class PortalA : public PanelDefinition {
public:
    PortalA() {
        skin = skins::one("panels", "portal_in");
    }
    // The entrance cells' layer stacks, and the pairs: boardA[i] leads to boardB[i].
    std::vector<BoardPanel*> portalA;
    std::vector<Board*> boardA, boardB;

    bool allowsGravity(BoardPanel* bp) override;
    bool isMatchable(BoardPanel*) override { return false; }
    bool isSwitchable(BoardPanel*) override { return false; }
    bool isDestructible(BoardPanel*) override { return true; }
    bool isStealable(BoardPanel*) override { return false; }
    bool isFillable(BoardPanel*) override { return false; }
    bool isSolid(BoardPanel*) override { return true; }
    bool gotHit(BoardPanel*) override { return false; }
    bool splashDamage(BoardPanel*) override { return false; }
    void onPanelCreate(BoardPanel* bp) override;
    void onPanelDestroy(BoardPanel*) override {}
    void onPlayerMove(BoardPanel*) override {}
    void onBoardStabilize(BoardPanel*) override {}
    void playAudioVisuals(BoardPanel*) override {}

    // Rebuilds the pairs: each entrance, in list order, with every exit of its
    // strength, scanned column by column from the bottom; the first pair of an
    // entrance is the one used.
    void syncPortals();
    // What makes a layout's portals unusable: an entrance or an exit whose
    // strength no portal of the other kind shares. Empty when every one has its pair.
    static std::string unpairedPortal(const std::vector<std::pair<std::string, int>>& layers);
    // The cell one step beyond `board` along the current gravity (may be off the board).
    CellRef getExitPath(const Board* board) const;

private:
    void jump(Board* entrance, Board* exit, const CellRef& beyond);
};

} // namespace game

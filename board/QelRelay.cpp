/*
 * Spreads board events to the kinds standing on the board and then to the registered hooks. The
 * hook lists are static and outlive a level, so onPreGameStart has to run before a new level's
 * hooks are added; run later, it would drop them.
 */
#include "board/QelRelay.hpp"

#include "board/Board.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/PanelDefinition.hpp"
#include "board/QelUtils.hpp"
#include "board/SubBoardPanel.hpp"
#include "board/SubPanelDefinition.hpp"

namespace game {

void QelRelay::onPreGameStart() {
    dlgOnGameStart.clear();
    dlgOnPlayerMove.clear();
    dlgOnBoardStabilize.clear();
    dlgOnCombo.clear();
    dlgOnComboEnd.clear();
    dlgOnNoMoreMoves.clear();
    dlgOnBoardReset.clear();
    dlgOnScoreIssue.clear();
    dlgOnPieceClick.clear();
    dlgOnPanelClick.clear();
}

void QelRelay::onGameStart() {
    GameManager* gm = QelUtils::gm.get();
    if (gm) {
        for (int x = 0; x < gm->boardWidth; ++x)
            for (int y = 0; y < gm->boardHeight; ++y)
                if (Board* b = gm->board(x, y)) b->onGameStart();
        // Walls have grids of their own, so their bounds come from the grid and not from the board
        // size.
        for (int x = 0; x < gm->subPanelH.width(); ++x)
            for (int y = 0; y < gm->subPanelH.height(); ++y)
                for (int k = 0; k < gm->subPanelH.layers(); ++k)
                    if (SubBoardPanel* w = gm->subPanelH(x, y, k); w && w->spnd()) w->spnd()->onGameStart(w);
        for (int x = 0; x < gm->subPanelV.width(); ++x)
            for (int y = 0; y < gm->subPanelV.height(); ++y)
                if (SubBoardPanel* w = gm->subPanelV(x, y); w && w->spnd()) w->spnd()->onGameStart(w);
    }
    // The loop runs over a copy, so a hook may add to or clear the list without upsetting it.
    // Hooks run even when there is no manager.
    const auto hooks = dlgOnGameStart;
    for (auto& h : hooks) h();
}

void QelRelay::onPanelClick(int x, int y) {
    GameManager* gm = QelUtils::gm.get();
    if (gm)
        if (Board* b = gm->board(x, y); b && b->panel && b->pnd()) b->pnd()->onPanelClicked(b->panel.get());
    // Copied for the same reason as at game start.
    const auto hooks = dlgOnPanelClick;
    for (auto& h : hooks) h(x, y);
}

} // namespace game

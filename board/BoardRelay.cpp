/*
 * Passes board events first to the kinds on the board and then to the subscribed hooks. Game
 * start, player move and board settled share fanOut, which walks cells and walls; taps go to one
 * cell, and the remaining events use hook lists alone or nearly so. The manager is looked up again
 * for each event that needs it. If there is none, the kinds are skipped but the hooks still run.
 */
#include "board/BoardRelay.hpp"

#include "board/Board.hpp"
#include "board/BoardFx.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/PanelDefinition.hpp"
#include "board/RunningLevel.hpp"
#include "board/SubBoardPanel.hpp"
#include "board/SubPanelDefinition.hpp"

namespace game {

GameManager* BoardRelay::gm() { return RunningLevel::gm.get(); }

// The lists are static and outlive a level, so a hook left in one would be called again in the
// next. A newly added list has to be cleared here too.
void BoardRelay::onPreGameStart() {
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

// A copy, so a hook that subscribes or clears while it runs cannot upset the loop.
void BoardRelay::run(const std::vector<onEventDelegate>& hooks) {
    const auto copy = hooks;
    // Calling an empty std::function throws, so empty entries are skipped.
    for (const auto& h : copy)
        if (h) h();
}

void BoardRelay::fanOut(Event e) {
    GameManager* g = gm();
    if (!g) return;
    for (Board* b : g->cells()) {
        if (!b) continue;
        if (e == Event::GameStart) {
            b->onGameStart();
            continue;
        }
        if (b->isFilled()) {
            if (e == Event::PlayerMove) b->pd()->onPlayerMove(b);
            else b->pd()->onBoardStabilize(b);
        }
        // The panel kind is read after the piece kind has run, so a panel changed by that call is
        // told in its new state.
        if (PanelDefinition* p = b->pnd()) {
            if (e == Event::PlayerMove) p->onPlayerMove(b->panel.get());
            else p->onBoardStabilize(b->panel.get());
        }
    }
    auto tellWall = [e](SubBoardPanel* w) {
        if (!w || !w->wallKind()) return;
        switch (e) {
        case Event::GameStart: w->wallKind()->onGameStart(w); break;
        case Event::PlayerMove: w->wallKind()->onPlayerMove(w); break;
        case Event::BoardStabilize: w->wallKind()->onBoardStabilize(w); break;
        }
    };
    for (int x = 0; x < g->subPanelH.width(); ++x)
        for (int y = 0; y < g->subPanelH.height(); ++y)
            for (int k = 0; k < g->subPanelH.layers(); ++k) tellWall(g->subPanelH(x, y, k));
    for (int x = 0; x < g->subPanelV.width(); ++x)
        for (int y = 0; y < g->subPanelV.height(); ++y) tellWall(g->subPanelV(x, y));
}

void BoardRelay::onGameStart() {
    fanOut(Event::GameStart);
    run(dlgOnGameStart);
}

void BoardRelay::onPlayerMove() {
    fanOut(Event::PlayerMove);
    run(dlgOnPlayerMove);
}

void BoardRelay::onBoardStabilize() {
    // Ending the combo first means that kinds and hooks hearing of the settled board find
    // currentCombo at 0.
    onComboEnd();
    fanOut(Event::BoardStabilize);
    run(dlgOnBoardStabilize);
}

void BoardRelay::onCombo() { run(dlgOnCombo); }

void BoardRelay::onComboEnd() {
    if (GameManager* g = gm()) {
        const int c = g->currentCombo;
        // This value only fills the variable; without a sound it is not played.
        animType praise = animType::GLOBALDESTROY;
        const char* sound = nullptr;
        // The highest step is tested first, so a combo of 9 fails the 10 and stops at 8. Below 4
        // there is no praise.
        if (c >= 10) praise = animType::COMBOAMAZING, sound = "comboHighestFx";
        else if (c >= 8) praise = animType::COMBOEXCELLENT, sound = "comboHighFx";
        else if (c >= 6) praise = animType::COMBOGREAT, sound = "comboMidFx";
        else if (c >= 4) praise = animType::COMBONICE, sound = "comboLowFx";
        if (sound) {
            BoardFx::doAnim(g, praise, 0, 0);
            BoardFx::playSound(g, sound);
        }
        // Reset before the hooks run, so they can no longer read the finished combo's length here.
        g->currentCombo = 0;
    }
    run(dlgOnComboEnd);
}

void BoardRelay::onNoMoreMoves() { run(dlgOnNoMoreMoves); }
void BoardRelay::onBoardReset() { run(dlgOnBoardReset); }

void BoardRelay::onPieceClick(int x, int y) {
    GameManager* g = gm();
    // The object of a piece destroyed a moment ago may still be on screen and
    // be tapped: its cell then holds no kind to tell.
    if (g)
        if (Board* b = g->board(x, y); b && b->isFilled()) b->pd()->onPieceClicked(b->piece().get());
    // The panel kind and the panel hooks are served before the piece hooks, even when the cell
    // holds no piece.
    onPanelClick(x, y);
    const auto hooks = dlgOnPieceClick;
    for (const auto& h : hooks)
        if (h) h(x, y);
}

void BoardRelay::onPanelClick(int x, int y) {
    GameManager* g = gm();
    if (g)
        if (Board* b = g->board(x, y); b && b->panel && b->pnd()) b->pnd()->onPanelClicked(b->panel.get());
    const auto hooks = dlgOnPanelClick;
    for (const auto& h : hooks)
        if (h) h(x, y);
}

// Each hook receives the original gain, not the previous answer: for 100, one hook that doubles
// and a later one that adds 10 give 110, not 210.
int BoardRelay::onScoreIssue(int scoreGain, int x, int y) {
    if (dlgOnScoreIssue.empty()) return scoreGain;
    const auto hooks = dlgOnScoreIssue;
    int result = scoreGain;
    for (const auto& h : hooks)
        if (h) result = h(scoreGain, x, y);
    return result;
}

} // namespace game

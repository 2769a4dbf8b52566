#pragma once
// The static relay through which the board announces its events to the kinds.
//
// Fan-out of game start, player move and board settled, in this order:
//   1. every cell, x outer, y inner: game start -> Board::onGameStart (piece
//      kind, then top panel kind); move / settled -> the piece kind when the
//      cell is filled, then the top panel kind of every cell;
//   2. every wall of subPanelH (x, y, then layer), skipping open edges;
//   3. every wall of subPanelV (x, y);
//   4. the event's hook list.
// onBoardStabilize first ends the combo. onComboEnd shows the combo praise
// (4-5 nice, 6-7 great, 8-9 excellent, 10 or more amazing: an effect at cell
// (0, 0) and one sound) and puts the combo back to 0. A tap goes to the
// tapped cell's piece kind (when the cell still holds a piece) and then its
// panel kind. The score hook may change every score before it is added; the
// last subscriber's answer counts. Every hook list is emptied when a level's
// manager is created; nothing in the game subscribes.
#include <functional>
#include <vector>

namespace game {

class GameManager;

class BoardRelay {
public:
    using onEventDelegate = std::function<void()>;
    using onEventDelegateClick = std::function<void(int x, int y)>;
    using onEventDelegateScore = std::function<int(int num, int x, int y)>;

    static inline std::vector<onEventDelegate> dlgOnGameStart;
    static inline std::vector<onEventDelegate> dlgOnPlayerMove;
    static inline std::vector<onEventDelegate> dlgOnBoardStabilize;
    static inline std::vector<onEventDelegate> dlgOnCombo;
    static inline std::vector<onEventDelegate> dlgOnComboEnd;
    static inline std::vector<onEventDelegate> dlgOnNoMoreMoves;
    static inline std::vector<onEventDelegate> dlgOnBoardReset;
    static inline std::vector<onEventDelegateScore> dlgOnScoreIssue;
    static inline std::vector<onEventDelegateClick> dlgOnPieceClick;
    static inline std::vector<onEventDelegateClick> dlgOnPanelClick;

    static GameManager* gm();

    static void onPreGameStart();
    static void onGameStart();
    static void onPlayerMove();
    static void onBoardStabilize();
    static void onCombo();
    static void onComboEnd();
    static void onNoMoreMoves();
    static void onBoardReset();
    static void onPieceClick(int x, int y);
    static void onPanelClick(int x, int y);
    static int onScoreIssue(int scoreGain, int x, int y);

private:
    enum class Event { GameStart, PlayerMove, BoardStabilize };
    static void fanOut(Event e);
    static void run(const std::vector<onEventDelegate>& hooks);
};

} // namespace game

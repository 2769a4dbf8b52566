#pragma once
// The static relay through which the board announces its events to the kinds.
//
// Game start goes to the piece kind and top panel kind of every cell (x outer,
// y inner; piece before panel), then to the kind of every wall of subPanelH
// (x, y, layer) and then of subPanelV, then to the hook list. Every hook list
// is emptied when a level's manager is created. Moves, settling, piece taps,
// combos and the score hook are added with the match and swap code.
#include <functional>
#include <vector>

namespace game {

class QelRelay {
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

    static void onPreGameStart();
    static void onGameStart();
    // The top panel kind of cell (x, y) hears onPanelClicked, then the hooks.
    static void onPanelClick(int x, int y);
};

} // namespace game

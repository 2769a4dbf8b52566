#pragma once
// The goal and obstacle pieces on the kinds fixture.
#include "game_harness/KindNumbers.hpp"
#include "level/GameUIManager.hpp"
#include "level/WinningConditions.hpp"
#include "tests/kinds/KindsTestSupport.hpp"

namespace kinds_tests {

// Their places on the project's piece holder.
inline const int Wrapped = testing_support::pieceKind("LollipopPiece_2"), Monster = testing_support::pieceKind("MoveUpMonster"),
                 Coin = testing_support::pieceKind("ConiPiece"), Lollipop = testing_support::pieceKind("LollipopPiece"),
                 CountDown = testing_support::pieceKind("CountDownBoom"), PopOff = testing_support::pieceKind("PopPieceOff"),
                 PopOn = testing_support::pieceKind("PopPieceOn"), Treasure = testing_support::pieceKind("TreasurePiece");

inline game::WinningConditions& goals() { return *game::WinningConditions::running; }
inline int collectedCount(const Fixture& f) { return f.gm->gum->typeCurrentCount; }

// Starts the game on the painted fixture: gravity, refill and the match pass run from here.
inline void startPlay(Fixture& f) {
    goals().startThisGame();
    f.h.stepSeconds(0.1);
}

// A player move far from column 6: three blues in row 5 by a swap in column 2.
inline void moveAtTopLeft(Fixture& f) {
    f.put(0, 5, Normal, 0);
    f.put(1, 5, Normal, 0);
    f.put(2, 4, Normal, 0);
    f.put(2, 5, Normal, 3);
    f.swap({2, 4}, {2, 5});
}

// A spare move along the bottom row, so the quiet board is never reshuffled.
inline void keepAMove(Fixture& f) {
    f.put(3, 0, Normal, 4);
    f.put(4, 0, Normal, 4);
    f.put(5, 1, Normal, 4);
}

// One player move and the time for the board and the after-move turns.
inline void playAMove(Fixture& f, double wait = 2.5) {
    moveAtTopLeft(f);
    f.h.stepSeconds(wait);
}

} // namespace kinds_tests

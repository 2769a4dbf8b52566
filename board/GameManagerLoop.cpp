// The two polling routines of the board.
#include "board/GameManager.hpp"

namespace game {

// Gravity runs before the move search, so pieces it has just set falling already count as
// unsettled. A set DotCheckGravity skips gravity, except during finalizing.
engine::Routine GameManager::updater() {
    const double wait = gameUpdateSpeed; // the tick length is read once
    if (!(transform().position() == currentPosition) || size != currentSize) {
        currentPosition = transform().position();
        currentSize = size;
        refreshPosition();
    }
    while (gameState != GameState::GameOver) {
        if (!DotCheckGravity || gameState == GameState::GameFinalizing) gravityCheck();
        drop_sound_play_time += gameUpdateSpeed;
        detectPossibleMoves();
        co_await engine::WaitForSeconds(wait);
    }
}

engine::Routine GameManager::boardCheckLooper() {
    const double wait = matchCheckSpeed;
    while (gameState != GameState::GameOver) {
        co_await engine::WaitForSeconds(wait);
        // The game may have ended during the wait, and the loop condition is not tested again
        // before the match pass.
        if (gameState == GameState::GameOver) break;
        if (!DotCheckBoard || gameState == GameState::GameFinalizing) boardChecker();
    }
}

} // namespace game

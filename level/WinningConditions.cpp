#include "level/WinningConditions.hpp"

#include "board/GameManager.hpp"
#include "board/QelUtils.hpp"

namespace game {

void WinningConditions::start() {
    if (startGameImmediately) startThisGame();
}

void WinningConditions::startThisGame() {
    if (GameManager* gm = QelUtils::gm.get()) gm->StartGame();
}

} // namespace game

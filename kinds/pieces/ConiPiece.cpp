/*
 * Pays a coin for each destroyed coin piece and decides when one may spawn. All three destroy
 * callbacks lead to payOne, so the payout does not depend on how the piece went.
 */
#include "kinds/pieces/ConiPiece.hpp"

#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "kinds/GoalBoard.hpp"
#include "kinds/pieces/ObstaclePieceSupport.hpp"
#include "state/GameDataManager.hpp"

namespace game {

namespace {
void payOne() {
    if (GameDataManager::Instance) GameDataManager::Instance->addCoins(1);
    obstacle::wakeBoard();
}
} // namespace

void ConiPiece::onPieceDestroyed(GamePiece*) { payOne(); }
void ConiPiece::onPieceDestroyed_sign(GamePiece*) { payOne(); }
void ConiPiece::onPieceDestroyed(GamePiece*, float) { payOne(); }

PieceDefinition* ConiPiece::chanceToSpawnThis(int, int) {
    GameManager* g = gm();
    GoalBoard* goals = obstacle::goals();
    if (!g || !goals || g->gameState != GameState::GameFinalizing) return nullptr;
    // The goal model can still refuse during the bonus; null means no coin is offered for this
    // cell.
    if (!goals->canSpawnCoin() || goals->GameOverWithOutSpecial || !goals->CanDropCoin) return nullptr;
    return this;
}

} // namespace game

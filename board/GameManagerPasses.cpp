// The passes the polling routines run. Gravity and refill, the settled test
// with its hints, and the match check with its scoring are built on top of
// these entry points; until then each pass only keeps its skip flag.
#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/PieceDefinition.hpp"

namespace game {

void GameManager::gravityCheck() { DotCheckGravity = true; }

void GameManager::detectPossibleMoves() {}

void GameManager::boardChecker() { DotCheckBoard = true; }

int GameManager::countBlockedUnfilled(int, int, bool) const { return 0; }

bool GameManager::validateMatch(int checkNum, int xPos, int yPos, std::vector<Board*>& X, std::vector<Board*>& Y,
                                std::vector<Board*>& TRBL, std::vector<Board*>& TLBR) {
    if (checkNum < 0 || checkNum >= int(pieceTypes.size())) return true;
    return !pieceTypes[size_t(checkNum)]->matchConditions(xPos, yPos, X, Y, TRBL, TLBR);
}

} // namespace game

/*
 * Compares a kind's class name, case included, with four fixed names.
 */
#include "kinds/pieces/WeightedSpawnPiece.hpp"

namespace game {

bool hasSpawnWeights(const std::string& k) {
    return k == "PopPieceOff" || k == "PopPieceOn" || k == "ConiPiece" || k == "CountDownBoom";
}

} // namespace game

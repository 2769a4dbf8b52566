#pragma once
// Whether a level's layout fits its tutorial: every cell a step raises or
// swaps lies on the board and can hold a piece, and each taught swap is
// between neighbouring cells. Used by the level loader.
#include <string>

namespace game {

class GameManager;
class BoardLayout;
struct KindOrder;

// "" when it fits; otherwise what is wrong ("step S: ...").
std::string checkGuideFits(int levelNumber, const GameManager& board, const BoardLayout& layout, const KindOrder& order);

} // namespace game

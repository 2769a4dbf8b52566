#pragma once
// Whether a level's layout fits its tutorial: every cell a step raises or
// swaps lies on the board and can hold a piece, and each taught swap is
// between neighbouring cells. The level loader asks it through
// LevelFileHooks::guideFits, which installGuideLevelCheck fills in.
#include <string>

namespace game {

class GameManager;
class BoardLayout;
struct KindOrder;

// "" when it fits; otherwise what is wrong ("step S: ...").
std::string checkGuideFits(int levelNumber, const GameManager& board, const BoardLayout& layout, const KindOrder& order);

void installGuideLevelCheck();

} // namespace game

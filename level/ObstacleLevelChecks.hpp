#pragma once
// The checks a level file's obstacles must pass: settings of the obstacle
// kinds that the layout and the goals must agree on, so that a level is not
// built that can never be won.
#include <string>

namespace game {

class BoardLayout;
class GameManager;
class WinningConditions;
struct KindOrder;

// "<field>: <what>" for the first thing wrong, or empty.
std::string checkObstacleSettings(const WinningConditions& goals, const GameManager& board, const BoardLayout& layout,
                                  const KindOrder& order);
// The same for the goal pieces (lollipops, treasures, climbing monsters): a
// goal the layout and the settings can never meet (PieceGoalChecks.cpp).
std::string checkPieceGoalSettings(const WinningConditions& goals, const GameManager& board, const BoardLayout& layout,
                                   const KindOrder& order);

} // namespace game

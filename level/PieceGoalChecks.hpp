#pragma once
// The checks a level file's goal pieces must pass: goals of lollipops,
// treasures and climbing monsters that the layout and the settings can
// actually meet.
#include <string>

namespace game {

class BoardLayout;
class GameManager;
class WinningConditions;
struct KindOrder;

// "<field>: <what>" for the first thing wrong, or empty.
std::string checkPieceGoalSettings(const WinningConditions& goals, const GameManager& board, const BoardLayout& layout,
                                   const KindOrder& order);

} // namespace game

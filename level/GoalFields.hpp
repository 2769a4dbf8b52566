#pragma once
// The goal settings a level file may give ("goals" section), and the checks
// across them that no single value can make.
#include <string>

#include "level/LevelFields.hpp"

namespace game {

class WinningConditions;
class GameManager;

// The table of every goal setting a level file may give, which the level file
// reader checks and applies.
const FieldTable<WinningConditions>& goalFieldTable();

// What makes a level unplayable or unwinnable as set: "<field>: <what>", or
// empty when the settings hang together.
std::string checkGoalSettings(const WinningConditions& goals, const GameManager& board);

} // namespace game

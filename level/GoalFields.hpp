#pragma once
// The goal settings a level file may give ("goals" section), beyond those
// the board's loader reads itself, and the checks across them that no single
// value can make.
#include <string>

#include "level/LevelFields.hpp"

namespace game {

class WinningConditions;
class GameManager;

// Adds the goal model's own settings to the loader's table.
void addLevelGoalFields(FieldTable<WinningConditions>& table);

// What makes a level unplayable or unwinnable as set: "<field>: <what>", or
// empty when the settings hang together.
std::string checkGoalSettings(const WinningConditions& goals, const GameManager& board);

} // namespace game

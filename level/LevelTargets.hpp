#pragma once
// A level's target rows as the HUD shows them: [target kind 1..12, colour
// slot or index, count], in the HUD's order. The play panel's preview reads
// the same rows from the level file, so the two always agree.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace game {

class WinningConditions;

using TargetRows = std::vector<std::array<int, 3>>;

TargetRows targetRowsOf(const WinningConditions& goals);
// The rows of level `levelNumber`'s file as its scene reads it; nothing (with
// the loader's error logged) when the file is missing or refused.
std::optional<TargetRows> targetRowsOfFile(const std::string& path, int levelNumber);

} // namespace game

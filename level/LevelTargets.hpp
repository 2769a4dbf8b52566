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
// the loader's error logged) when the file is missing or refused. The rows
// of a file read before are kept with its text: while the text stays the
// same, asking again reads the file but checks nothing.
std::optional<TargetRows> targetRowsOfFile(const std::string& path, int levelNumber);
// Reads the rows of that file ahead, a part a call (the file and its JSON,
// then the checks), so that targetRowsOfFile finds them kept; true once they
// are (the file read as it stands, a refused one's error kept, not logged).
bool prepareTargetRows(const std::string& path, int levelNumber);
// The rows kept for that file while its text stays the same, without
// reading them anew or logging; none when none are kept or it was refused.
std::optional<TargetRows> keptTargetRows(const std::string& path, int levelNumber);
// Drops the kept rows and the read ahead under way (tests, between cases).
void forgetTargetRows();

} // namespace game

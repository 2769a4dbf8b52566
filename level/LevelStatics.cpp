/*
 * Clears what outlives a level: the title path, level files read, target rows.
 */
#include "level/LevelStatics.hpp"

#include "level/LevelFile.hpp"
#include "level/LevelTargets.hpp"
#include "state/TitlePath.hpp"

namespace game {

void resetLevelStatics() {
    TitlePath::reset();
    forgetLevelFilesRead();
    forgetTargetRows();
}

} // namespace game

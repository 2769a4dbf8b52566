#include "level/LevelStatics.hpp"

#include "state/TitlePath.hpp"

namespace game {

void resetLevelStatics() { TitlePath::reset(); }

} // namespace game

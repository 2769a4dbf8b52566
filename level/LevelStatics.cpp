#include "level/LevelStatics.hpp"

#include "map/TitlePath.hpp"

namespace game {

void resetLevelStatics() { TitlePath::reset(); }

} // namespace game

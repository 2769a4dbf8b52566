/*
 * Bounds the loaded guide level: -1, or a zero-based level index.
 */
#include "state/GuideDataItem.hpp"

#include "state/Commondata.hpp"

namespace game {

void GuideDataItem::checkLoadedValues() { keepInRange(guide_level, -1, Commondata::GameTotalLevelNumber - 1); }

} // namespace game

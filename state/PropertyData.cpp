/*
 * Copies the booster counts from the hub's record into statics for quick reading. The copy runs
 * one way: a count changed only here is not stored, and the next booster update overwrites it.
 */
#include "state/PropertyData.hpp"

namespace game {

void PropertyData::reset() {
    property_num_one = property_num_nine = property_num_h = property_num_v = property_num_ref = 0;
}

void PropertyData::mirrorStored(const GameDataManager& hub, GameDataManager::Mirrored what) {
    using Mirrored = GameDataManager::Mirrored;
    if (what != Mirrored::All && what != Mirrored::Boosters) return;
    property_num_one = hub.data->property_num_one;
    property_num_nine = hub.data->property_num_nine;
    property_num_h = hub.data->property_num_h;
    property_num_v = hub.data->property_num_v;
    property_num_ref = hub.data->property_ref;
}

} // namespace game

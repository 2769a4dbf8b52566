/*
 * Sets the five property_num counters back to zero in one chained assignment.
 */
#include "boosters/PropertyData.hpp"

namespace game {

void PropertyData::reset() {
    property_num_one = property_num_nine = property_num_h = property_num_v = property_num_ref = 0;
}

} // namespace game

/*
 * Ties a booster's tag to its button, price, sound and stored count. Reads come straight from the
 * static numbers in PropertyData, while changes go through the GameDataManager instance. A new
 * booster therefore needs a row in the table and a case in both switches.
 */
#include "boosters/BoosterTags.hpp"

#include <array>

#include "state/GameDataManager.hpp"
#include "state/PropertyData.hpp"

namespace game {

namespace {

// The rows must stay in tag order without gaps, because byTag takes tag - 1 as the index: tag 4
// reads row 3, "property_h".
const std::array<BoosterTag, 5> kTags{{
    {1, "property_ref", 1000, "game_prop1"},
    {2, "property_one", 750, "game_prop2"},
    {3, "property_nine", 1000, "game_prop3"},
    {4, "property_h", 1500, "game_prop4"},
    {5, "property_v", 2500, "game_prop5"},
}};

} // namespace

const BoosterTag* BoosterTags::byTag(int tag) { return tag >= 1 && tag <= 5 ? &kTags[size_t(tag - 1)] : nullptr; }

int BoosterTags::tagOfButton(const std::string& name) {
    for (const BoosterTag& t : kTags)
        if (name == t.button) return t.tag;
    return 0;
}

int BoosterTags::count(int tag) {
    switch (tag) {
    case 1: return PropertyData::property_num_ref;
    case 2: return PropertyData::property_num_one;
    case 3: return PropertyData::property_num_nine;
    case 4: return PropertyData::property_num_h;
    case 5: return PropertyData::property_num_v;
    default: return 0;
    }
}

void BoosterTags::add(int tag, int num) {
    GameDataManager* hub = GameDataManager::Instance.get();
    if (!hub) return;
    switch (tag) {
    case 1: hub->addPropertyNumRef(num); break;
    case 2: hub->addPropertyNumOne(num); break;
    case 3: hub->addPropertyNumNine(num); break;
    case 4: hub->addPropertyNumH(num); break;
    case 5: hub->addPropertyNumV(num); break;
    default: break;
    }
}

} // namespace game

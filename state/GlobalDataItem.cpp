#include "state/GlobalDataItem.hpp"

#include <algorithm>
#include <limits>

#include "state/Commondata.hpp"

namespace game {

namespace {

// "0", or the UTC second the lives timer runs from, in decimal.
bool isHeartTime(const std::string& text) {
    return !text.empty() && text.size() <= 18 && std::all_of(text.begin(), text.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
}

// Keeps what the row says where it makes sense, so a damaged row keeps the
// player's stars rather than losing the whole list.
bool repairRow(std::vector<int>& row) {
    bool changed = row.size() != 3;
    row.resize(3, 0);
    const int stars = std::clamp(row[0], 0, 3);
    changed = changed || stars != row[0] || row[1] < 0 || row[2] < 0;
    row[0] = stars;
    row[1] = std::max(row[1], 0);
    row[2] = std::max(row[2], 0);
    return changed;
}

} // namespace

void GlobalDataItem::checkLoadedValues() {
    const int levels = Commondata::GameTotalLevelNumber;
    keepInRange(level_num, 0, levels);
    const int most = std::numeric_limits<int>::max();
    keepInRange(heart_num, 0, most);
    keepInRange(property_num_one, 0, most);
    keepInRange(property_num_nine, 0, most);
    keepInRange(property_num_h, 0, most);
    keepInRange(property_num_v, 0, most);
    keepInRange(property_ref, 0, most);
    if (!isHeartTime(heart_time.get())) {
        warnRepaired(heart_time, "is not a time in seconds; using the data set's value");
        heart_time.fromValue(heart_time.dataSetValue());
    }
    auto& rows = *level_infos;
    bool repaired = false;
    if (rows.size() > static_cast<std::size_t>(levels)) {
        rows.resize(static_cast<std::size_t>(levels));
        repaired = true;
    }
    for (auto& row : rows) repaired = repairRow(row) || repaired;
    if (repaired) warnRepaired(level_infos, "has rows that are not [stars 0-3, score, times won] for levels 1 to 100; "
                                              "repaired them");
}

} // namespace game

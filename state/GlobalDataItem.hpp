/*
 * Declares the record with most of the player's progress, where each field ties a typed value to
 * its text key and is built on the record that owns it. The hub's operations change these fields
 * and then copy them to the static holders. After a load, checkLoadedValues() mends numbers, the
 * heart time and level rows that are out of range.
 */
#pragma once
// The global record (item "global_item"): switches, coins, hearts, boosters
// and level progress.
#include <string>
#include <vector>

#include "state/DataSetItem.hpp"

namespace game {

class GlobalDataItem : public DataSetItem {
public:
    static constexpr const char* isMusicOnKey = "isMusicOn";
    static constexpr const char* isSoundOnKey = "isSoundOn";
    static constexpr const char* isRatedKey = "isRated";
    static constexpr const char* coin_countKey = "coin_count";
    static constexpr const char* level_numKey = "level_num";
    static constexpr const char* heart_numKey = "heart_num";
    static constexpr const char* property_num_oneKey = "property_num_one";
    static constexpr const char* property_num_nineKey = "property_num_nine";
    static constexpr const char* property_num_hKey = "property_num_h";
    static constexpr const char* property_num_vKey = "property_num_v";
    static constexpr const char* property_refKey = "property_ref";
    static constexpr const char* heart_timeKey = "heart_time";
    static constexpr const char* level_targetKey = "level_target";
    static constexpr const char* level_infosKey = "level_infos";

    // A row of level_infos: [best stars 0-3, best score, times won].
    using LevelInfo = std::vector<int>;

    Stored<bool> isMusicOn{*this, isMusicOnKey};
    Stored<bool> isSoundOn{*this, isSoundOnKey};
    Stored<bool> isRated{*this, isRatedKey};
    // The only single number that checkLoadedValues() leaves alone: coins have no lower bound, so
    // whoever spends them tests the price first.
    Stored<int> coin_count{*this, coin_countKey};
    Stored<int> level_num{*this, level_numKey};
    Stored<int> heart_num{*this, heart_numKey};
    Stored<int> property_num_one{*this, property_num_oneKey};
    Stored<int> property_num_nine{*this, property_num_nineKey};
    Stored<int> property_num_h{*this, property_num_hKey};
    Stored<int> property_num_v{*this, property_num_vKey};
    Stored<int> property_ref{*this, property_refKey};
    // Text of digits only, at most 18 of them, so the second it holds always fits an int64_t.
    Stored<std::string> heart_time{*this, heart_timeKey};
    StoredList<int> level_target{*this, level_targetKey};
    // Row 0 belongs to level 1. Loading cuts surplus rows and mends the others one by one: {5,
    // -20, 2} becomes {3, 0, 2}.
    StoredList<LevelInfo> level_infos{*this, level_infosKey};

    GlobalDataItem() = default;
    explicit GlobalDataItem(std::string key) : DataSetItem(std::move(key)) {}

    // The lists are plain vectors that can be edited in place, so call these after such an edit to
    // store it.
    bool Set_level_target() { return level_target.save(); }
    bool Set_level_infos() { return level_infos.save(); }

    // These act on one field and call no mirror, so the static holders must be mirrored again
    // afterwards.
    bool Reset_isMusicOn() { return isMusicOn.reset(); }
    bool Reset_isSoundOn() { return isSoundOn.reset(); }
    bool Reset_isRated() { return isRated.reset(); }
    bool Reset_coin_count() { return coin_count.reset(); }
    bool Reset_level_num() { return level_num.reset(); }
    bool Reset_heart_num() { return heart_num.reset(); }
    bool Reset_property_num_one() { return property_num_one.reset(); }
    bool Reset_property_num_nine() { return property_num_nine.reset(); }
    bool Reset_property_num_h() { return property_num_h.reset(); }
    bool Reset_property_num_v() { return property_num_v.reset(); }
    bool Reset_property_ref() { return property_ref.reset(); }
    bool Reset_heart_time() { return heart_time.reset(); }
    bool Reset_level_target() { return level_target.reset(); }
    bool Reset_level_infos() { return level_infos.reset(); }

protected:
    void checkLoadedValues() override;
};

} // namespace game

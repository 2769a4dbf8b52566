/*
 * Holds the tutorial progress as three switches and one level index, each tied to its stored key.
 * The hub changes them through its ChangeLevel and ChangeGuideLevel operations, then passes them
 * to the tutorial's mirror.
 */
#pragma once
// The tutorial record (item "GuideDatas"): which guides have been shown.
#include <string>

#include "state/DataSetItem.hpp"

namespace game {

class GuideDataItem : public DataSetItem {
public:
    static constexpr const char* guide_select_cookitKey = "guide_select_cookit";
    static constexpr const char* guide_select_snowKey = "guide_select_snow";
    static constexpr const char* guide_select_spinKey = "guide_select_spin";
    static constexpr const char* guide_levelKey = "guide_level";

    Stored<bool> guide_select_cookit{*this, guide_select_cookitKey};
    Stored<bool> guide_select_snow{*this, guide_select_snowKey};
    Stored<bool> guide_select_spin{*this, guide_select_spinKey};
    // Counted from 0, so the guide of level 1 is stored as 0 and needs -1 to tell it from none.
    Stored<int> guide_level{*this, guide_levelKey}; // level index, -1 = none finished

    GuideDataItem() = default;
    explicit GuideDataItem(std::string key) : DataSetItem(std::move(key)) {}

    bool Reset_guide_select_cookit() { return guide_select_cookit.reset(); }
    bool Reset_guide_select_snow() { return guide_select_snow.reset(); }
    bool Reset_guide_select_spin() { return guide_select_spin.reset(); }
    bool Reset_guide_level() { return guide_level.reset(); }

protected:
    // Only guide_level is checked, as a switch has no value out of range.
    void checkLoadedValues() override;
};

} // namespace game

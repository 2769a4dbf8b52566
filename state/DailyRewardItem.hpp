#pragma once
// The daily-reward record (item "rewardData"): the 7-day streak.
#include <string>

#include "state/DataSetItem.hpp"

namespace game {

class DailyRewardItem : public DataSetItem {
public:
    static constexpr const char* dayKey = "day";
    static constexpr const char* daysKey = "days";
    static constexpr const char* yearKey = "year";
    static constexpr const char* isRewardKey = "isReward";

    static constexpr int rewardDays = 7;

    Stored<int> day{*this, dayKey};   // day of the year of the last claim
    Stored<int> days{*this, daysKey}; // days claimed in the streak, 0 to 7
    Stored<int> year{*this, yearKey}; // year of the last claim
    StoredList<bool> isReward{*this, isRewardKey};

    DailyRewardItem() = default;
    explicit DailyRewardItem(std::string key) : DataSetItem(std::move(key)) {}

    bool Set_isReward() { return isReward.save(); }
    bool Reset_day() { return day.reset(); }
    bool Reset_days() { return days.reset(); }
    bool Reset_year() { return year.reset(); }
    bool Reset_isReward() { return isReward.reset(); }

protected:
    void checkLoadedValues() override {
        keepInRange(day, 0, 366);
        keepInRange(days, 0, rewardDays);
        keepInRange(year, 0, 9999);
        keepShape(isReward, rewardDays);
    }
};

} // namespace game

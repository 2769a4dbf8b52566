/*
 * Keeps two lists side by side, where the same index in both means the same mission: whether it is
 * open and whether its reward is taken. The hub edits entries in place and the Set_ calls store
 * them.
 */
#pragma once
// The missions record (item "Get_Mission_Reward"): one entry per mission.
#include <string>

#include "state/DataSetItem.hpp"

namespace game {

class MissionDataItem : public DataSetItem {
public:
    static constexpr const char* GetMissionRewardKey = "GetMissionReward";
    static constexpr const char* MissionLockOrNotKey = "MissionLockOrNot";

    static constexpr int missionCount = 7;

    StoredList<int> GetMissionReward{*this, GetMissionRewardKey}; // 1 = reward taken
    StoredList<int> MissionLockOrNot{*this, MissionLockOrNotKey}; // 1 = mission open

    MissionDataItem() = default;
    explicit MissionDataItem(std::string key) : DataSetItem(std::move(key)) {}

    bool Set_GetMissionReward() { return GetMissionReward.save(); }
    bool Set_MissionLockOrNot() { return MissionLockOrNot.save(); }
    bool Reset_GetMissionReward() { return GetMissionReward.reset(); }
    bool Reset_MissionLockOrNot() { return MissionLockOrNot.reset(); }

protected:
    void checkLoadedValues() override {
        // Both lists are held to the same length, so an index that is valid in one is valid in the
        // other.
        keepShape(GetMissionReward, missionCount, 0, 1);
        keepShape(MissionLockOrNot, missionCount, 0, 1);
    }
};

} // namespace game

#pragma once
// The item keys of the data set "Vorelin_data"; each names one record type
// and prefixes the stored keys of that record's fields.

namespace game {

class DataItemKeys {
public:
    static constexpr const char* global_data_global_item = "global_item";
    static constexpr const char* Pets_Data_PetsDatas = "PetsDatas";
    static constexpr const char* dailyreward_default_daily_rewardData = "rewardData";
    static constexpr const char* Guide_Data_GuideDatas = "GuideDatas";
    static constexpr const char* Mission_data_Get_Mission_Reward = "Get_Mission_Reward";
};

} // namespace game

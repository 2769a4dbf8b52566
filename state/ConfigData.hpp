#pragma once
// Constants of hearts, and the preference keys of the chosen level and of
// the first launch.

namespace game {

class ConfigData {
public:
    // Preference key of the level chosen to play (an int, default 0).
    static constexpr const char* level_name = "RiziVevaz_Level_Name";
    // Preference key of the first launch's local time in ticks ("0" until the
    // menu first opens and stores it).
    static constexpr const char* first_launch = "MissionData";
    static constexpr int maxLife = 5;
    static constexpr int every_heart_need_time = 600; // seconds per heart
    static constexpr int buyHeartCoin = 3000;         // a full refill
};

} // namespace game

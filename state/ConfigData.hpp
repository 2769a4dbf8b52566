#pragma once
// Constants of hearts and the chosen level's preference key.

namespace game {

class ConfigData {
public:
    // Preference key of the level chosen to play (an int, default 0).
    static constexpr const char* level_name = "RiziVevaz_Level_Name";
    static constexpr int maxLife = 5;
    static constexpr int every_heart_need_time = 600; // seconds per heart
    static constexpr int buyHeartCoin = 3000;         // a full refill
};

} // namespace game

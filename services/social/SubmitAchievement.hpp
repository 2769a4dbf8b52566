#pragma once
// Turns the player's progress into achievement and leaderboard reports to the
// game services; made on first use (Singleton), kept for the process.
// Nothing is reported unless the player is signed in.
//
// L = the highest level won, S = the star total ("SnowTotalNumber"),
// B = the bear levels won ("BeatDragonTimes"); progress is a percentage of
// the goal (100 reached; larger values are passed on as they are).
#include <array>
#include <string>

#include "state/Singleton.hpp"

namespace game {

// The names of the account's ids, in report order (the ids themselves are
// settings, content/settings/services.json).
struct GameServicesIds {
    static constexpr const char* achievement_pass_level_10 = "achievement_pass_level_10";
    static constexpr const char* achievement_pass_level_50 = "achievement_pass_level_50";
    static constexpr const char* achievement_pass_level_100 = "achievement_pass_level_100";
    static constexpr const char* achievement_get_50_stars = "achievement_get_50_stars";
    static constexpr const char* achievement_get_100_stars = "achievement_get_100_stars";
    static constexpr const char* achievement_get_200_stars = "achievement_get_200_stars";
    static constexpr const char* achievement_get_300_stars = "achievement_get_300_stars";
    static constexpr const char* achievement_get_3_stars_in_level_15 = "achievement_get_3_stars_in_level_15";
    static constexpr const char* achievement_get_3_stars_in_level_50 = "achievement_get_3_stars_in_level_50";
    static constexpr const char* achievement_get_3_stars_in_level_80 = "achievement_get_3_stars_in_level_80";
    static constexpr const char* achievement_get_3_stars_in_level_100 = "achievement_get_3_stars_in_level_100";
    static constexpr const char* achievement_beat_the_tiger_6_times = "achievement_beat_the_tiger_6_times";
    static constexpr const char* achievement_the_last_step_to_complete_a_level =
        "achievement_the_last_step_to_complete_a_level";
    static constexpr const char* achievement_pass_level_in_10_steps = "achievement_pass_level_in_10_steps";
    static constexpr const char* achievement_completed_5_levels_consecutive = "achievement_completed_5_levels_consecutive";
    static constexpr const char* leaderboard_completed_stages = "leaderboard_completed_stages";
    static constexpr const char* leaderboard_stars_number = "leaderboard_stars_number";
};

class SubmitAchievement : public Singleton<SubmitAchievement> {
public:
    // A run of consecutively numbered wins this long earns achievement 14.
    static constexpr int kConsecutiveWins = 5;

    // The ids in table order, filled from the settings on first use.
    static std::array<std::string, 15> googleAchievementId;
    static std::array<std::string, 2> googleLoaderBoardId;

    void awake() override;

    void submitLevelNumber();
    void submitStarsNumber();
    void submitLevelStar();
    void submitBeatDragonTimes();
    void submitLastStepCompleteLevel();
    void submitPassLevelUseTenStep();
    void submitPassFiveLevel(int times);
    void Leaderboards();

    static void loadIds();

private:
    void report(int index, float progress);
};

} // namespace game

#pragma once
// Flags passed between scenes, the game's fixed tables, the mirrors of stored
// lists and switches, the social friends data, the video-ads settings and the
// screen's safe area. Static, for the whole process; nothing here is saved.
//
// The mirrored lists (level_infos, GetMissionReward, MissionLockOrNot) are
// the game-data hub's own record lists, shared by reference: null until the
// hub has mirrored its records, replaced when it mirrors them again. A change
// made in place through them is saved by the hub's next save of that list.
// The social arrays are empty until the social listener fills them.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"

namespace game {

class GameData {
public:
    using SharedList = std::shared_ptr<std::vector<int>>;
    using SharedLevelInfos = std::shared_ptr<std::vector<std::vector<int>>>;

    static inline bool rewardPanel = false;
    static inline bool show_room = false;
    static inline bool Music_state = false;
    static inline bool Sound_state = false;
    static inline std::vector<int> UnlockMissionCoin{1000, 1000, 1000, 1200, 1400, 1400, 2000};
    static inline SharedList GetMissionReward;
    static inline SharedList MissionLockOrNot;
    static inline std::vector<int> MissionStartOrNot{0, 0, 0, 0, 0, 0, 0};
    static inline std::vector<int> MissionLockNeedLevel{10, 20, 30, 39, 47, 54, 59};
    static inline int current_lv = 0;
    static inline int current_exit_animation = 0;
    static inline int LevelPlayTime = 0;
    static inline std::vector<int> weaponLevel{8, 14, 31, 41, 51, 61, 71, 81, 91};
    static inline std::vector<int> PetAdsShowLevel{17, 19, 28, 31, 43, 47, 48, 51, 55, 57,
                                                   61, 64, 65, 75, 77, 78, 81, 87, 91, 99};
    static inline bool petAds = false;
    static inline std::string MyFbId;
    static inline std::vector<std::string> friends_id;
    static inline std::vector<std::string> friends_name;
    static inline std::vector<int> friends_score;
    static inline std::vector<std::string> friends_name_score_rank;
    static inline std::vector<std::string> friends_id_score_rank;
    static inline SharedLevelInfos level_infos;
    // Account settings from content/settings/services.json (loadSettings).
    static inline std::string googleShareUrl;
    static inline bool isPanelOpen = false;
    static inline std::string videoAdsGameId;
    static inline std::string videoAdsVideoZoneId = "defaultZone";
    static inline std::string videoAdsRewardedVideoZoneId = "rewardedVideoZone";
    static inline bool isFirstLoadGame = true;
    static inline engine::Rect SaveArea{};
#ifdef GAME_TEST_COINS
    // Developer builds only: the menu adds 20000 coins at every start.
    static inline bool IsTest = true;
#else
    static constexpr bool IsTest = false;
#endif

    // True when the scene has a UI and the pointer is over one of its widgets.
    static bool IsPointerOverUI();

    // Reads the account settings once per process (later calls do nothing).
    static void loadSettings();
    // Back to the start-up values (a new process, as far as the game can tell).
    static void reset();

private:
    static inline bool settingsLoaded_ = false;
};

} // namespace game

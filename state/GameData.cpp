/*
 * Tests the pointer against the interface, loads the account settings once, and puts the
 * process-wide tables, flags and mirrors back to their start values.
 */
#include "state/GameData.hpp"

#include "platform/input/Input.hpp"
#include "platform/services/ServiceSettings.hpp"
#include "platform/ui/UIRaycast.hpp"
#include "platform/ui/UIRoot.hpp"

namespace game {

bool GameData::IsPointerOverUI() {
    if (engine::UIRoot::all().empty()) return false;
    return engine::UIRaycast::isOverUI(engine::Input::mousePosition());
}

void GameData::loadSettings() {
    if (settingsLoaded_) return;
    settingsLoaded_ = true;
    const auto& settings = engine::ServiceSettings::shipped();
    googleShareUrl = settings.shareUrl;
    videoAdsGameId = settings.videoAdsGameId;
}

// These values repeat the initialisers in the class, so a change to a table or default there has
// to be made here too.
void GameData::reset() {
    rewardPanel = false;
    show_room = false;
    Music_state = false;
    Sound_state = false;
    UnlockMissionCoin = {1000, 1000, 1000, 1200, 1400, 1400, 2000};
    // Letting go of the pointer drops only this share; a record that still holds the list keeps
    // it.
    GetMissionReward.reset();
    MissionLockOrNot.reset();
    MissionStartOrNot = {0, 0, 0, 0, 0, 0, 0};
    MissionLockNeedLevel = {10, 20, 30, 39, 47, 54, 59};
    current_lv = 0;
    current_exit_animation = 0;
    LevelPlayTime = 0;
    weaponLevel = {8, 14, 31, 41, 51, 61, 71, 81, 91};
    PetAdsShowLevel = {17, 19, 28, 31, 43, 47, 48, 51, 55, 57, 61, 64, 65, 75, 77, 78, 81, 87, 91, 99};
    petAds = false;
    MyFbId.clear();
    friends_id.clear();
    friends_name.clear();
    friends_score.clear();
    friends_name_score_rank.clear();
    friends_id_score_rank.clear();
    level_infos.reset();
    googleShareUrl.clear();
    isPanelOpen = false;
    videoAdsGameId.clear();
    videoAdsVideoZoneId = "defaultZone";
    videoAdsRewardedVideoZoneId = "rewardedVideoZone";
    isFirstLoadGame = true;
    SaveArea = {};
#ifdef GAME_TEST_COINS
    IsTest = true;
#endif
    // Lowered so that the next loadSettings fills the share address and game id cleared above.
    settingsLoaded_ = false;
}

} // namespace game

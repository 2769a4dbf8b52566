/*
 * Computes percentages from stored progress and sends them to the game services under ids looked
 * up in the settings. awake fills the two id arrays before any submit method of the instance reads
 * them. The submit methods check the sign-in and then go through report, which takes a position in
 * the id array; Leaderboards sends raw counts instead of percentages. No record is kept of what
 * was sent, so repeated calls report again.
 */
#include "services/social/SubmitAchievement.hpp"

#include "platform/io/Prefs.hpp"
#include "platform/services/Services.hpp"
#include "state/GameDataManager.hpp"

namespace game {

std::array<std::string, 15> SubmitAchievement::googleAchievementId;
std::array<std::string, 2> SubmitAchievement::googleLoaderBoardId;

namespace {

// The position here is the index given to report, so the order is fixed: 0 to 2 are levels passed,
// 3 to 6 star totals, 7 to 10 single levels, 11 to 14 the rest. Moving a name sends progress to
// the wrong achievement.
constexpr const char* kAchievementNames[15] = {
    GameServicesIds::achievement_pass_level_10,
    GameServicesIds::achievement_pass_level_50,
    GameServicesIds::achievement_pass_level_100,
    GameServicesIds::achievement_get_50_stars,
    GameServicesIds::achievement_get_100_stars,
    GameServicesIds::achievement_get_200_stars,
    GameServicesIds::achievement_get_300_stars,
    GameServicesIds::achievement_get_3_stars_in_level_15,
    GameServicesIds::achievement_get_3_stars_in_level_50,
    GameServicesIds::achievement_get_3_stars_in_level_80,
    GameServicesIds::achievement_get_3_stars_in_level_100,
    GameServicesIds::achievement_beat_the_tiger_6_times,
    GameServicesIds::achievement_the_last_step_to_complete_a_level,
    GameServicesIds::achievement_pass_level_in_10_steps,
    GameServicesIds::achievement_completed_5_levels_consecutive,
};

bool signedIn() { return engine::Services::gameServices().isAuthenticated(); }

// The current level is the one still to be won, hence the minus one: at level 23 the count is 22.
// Without a GameDataManager it is 0.
int levelsWon() {
    GameDataManager* hub = GameDataManager::Instance.get();
    return hub ? hub->getCurrentLevelNum() - 1 : 0;
}

int stars() { return engine::Prefs::getInt("SnowTotalNumber", 0); }

} // namespace

// A name the settings don't know is expected to give an empty id, which report and Leaderboards
// skip.
void SubmitAchievement::loadIds() {
    const engine::ServiceSettings& s = engine::Services::settings();
    for (size_t i = 0; i < googleAchievementId.size(); ++i) googleAchievementId[i] = s.achievementId(kAchievementNames[i]);
    googleLoaderBoardId[0] = s.leaderboardId(GameServicesIds::leaderboard_completed_stages);
    googleLoaderBoardId[1] = s.leaderboardId(GameServicesIds::leaderboard_stars_number);
}

void SubmitAchievement::awake() {
    Singleton<SubmitAchievement>::awake();
    loadIds();
}

// index must be 0 to 14; it isn't checked against the array.
void SubmitAchievement::report(int index, float progress) {
    const std::string& id = googleAchievementId[size_t(index)];
    if (id.empty()) return; // an account without this achievement
    (void)engine::Services::gameServices().reportProgress(id, double(progress), {});
}

// One count feeds all three goals: 25 levels won give 250, 50 and 25 percent. The float casts keep
// fractions that integer division would drop.
void SubmitAchievement::submitLevelNumber() {
    const int l = levelsWon();
    if (!signedIn()) return;
    report(0, 100.0f * float(l) / 10.0f);
    report(1, 100.0f * float(l) / 50.0f);
    report(2, 100.0f * float(l) / 100.0f);
}

void SubmitAchievement::submitStarsNumber() {
    const int s = stars();
    if (!signedIn()) return;
    report(3, 100.0f * float(s) / 50.0f);
    report(4, 100.0f * float(s) / 100.0f);
    report(5, 100.0f * float(s) / 200.0f);
    report(6, 100.0f * float(s) / 300.0f);
}

// Goes by the level number alone, so the caller decides when the result has earned it; any other
// level reports nothing.
void SubmitAchievement::submitLevelStar() {
    GameDataManager* hub = GameDataManager::Instance.get();
    const int n = hub ? hub->getLevelNumber() : 0;
    if (!signedIn()) return;
    switch (n) {
    case 15: report(7, 100); break;
    case 50: report(8, 100); break;
    case 80: report(9, 100); break;
    case 100: report(10, 100); break;
    default: break;
    }
}

void SubmitAchievement::submitBeatDragonTimes() {
    const int b = engine::Prefs::getInt("BeatDragonTimes", 0);
    engine::Log::info("---------------submitBeatDragonTimes---------------" + std::to_string(b));
    if (!signedIn()) return;
    report(11, 100.0f * float(b) / 6.0f);
}

void SubmitAchievement::submitLastStepCompleteLevel() {
    if (signedIn()) report(12, 100);
}

void SubmitAchievement::submitPassLevelUseTenStep() {
    if (signedIn()) report(13, 100);
}

// times is the length of the current run: 4 reports nothing, 5 and above report 100.
void SubmitAchievement::submitPassFiveLevel(int times) {
    // Named for five levels in a row: a shorter run (or a broken one, 0)
    // does not earn it.
    if (times < kConsecutiveWins || !signedIn()) return;
    report(14, 100);
}

// Each board is tested on its own, so an account with only one of them still gets that score.
void SubmitAchievement::Leaderboards() {
    const int l = levelsWon();
    const int s = stars();
    if (!signedIn()) return;
    auto& services = engine::Services::gameServices();
    if (!googleLoaderBoardId[0].empty()) (void)services.reportScore(int64_t(l), googleLoaderBoardId[0], {});
    if (!googleLoaderBoardId[1].empty()) (void)services.reportScore(int64_t(s), googleLoaderBoardId[1], {});
}

} // namespace game

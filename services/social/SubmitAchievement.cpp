#include "services/social/SubmitAchievement.hpp"

#include "platform/io/Prefs.hpp"
#include "platform/services/Services.hpp"
#include "state/GameDataManager.hpp"

namespace game {

void SubmitAchievement::report(const std::string& achievement, double progress) {
    reports += 1;
    auto& services = engine::Services::gameServices();
    if (!services.isAuthenticated()) return;
    (void)services.reportProgress(achievement, progress, {});
}

void SubmitAchievement::submitLevelStar() { report("level_three_stars", 100); }
void SubmitAchievement::submitLevelNumber() {
    const int won = GameDataManager::Instance ? GameDataManager::Instance->getCurrentLevelNum() - 1 : 0;
    report("levels_won", double(won));
}
void SubmitAchievement::submitStarsNumber() { report("stars_total", double(engine::Prefs::getInt("SnowTotalNumber", 0))); }
void SubmitAchievement::Leaderboards() {
    reports += 1;
    auto& services = engine::Services::gameServices();
    if (services.isAuthenticated())
        (void)services.reportScore(engine::Prefs::getInt("SnowTotalNumber", 0), "stars", {});
}
void SubmitAchievement::submitPassFiveLevel(int count) { report("five_in_a_row", double(count) * 20); }
void SubmitAchievement::submitBeatDragonTimes() { report("beat_the_bear", double(engine::Prefs::getInt("BeatDragonTimes", 0))); }
void SubmitAchievement::submitPassLevelUseTenStep() { report("win_in_ten_moves", 100); }
void SubmitAchievement::submitLastStepCompleteLevel() { report("win_on_last_move", 100); }

} // namespace game

#pragma once
// Reports the player's achievements and leaderboard scores to the game
// services; made on first use (Singleton).
//
// The part the level uses. Each report goes out only while the player is
// signed in; until the game-services screens exist the counts are kept here.
#include <string>

#include "state/Singleton.hpp"

namespace game {

class SubmitAchievement : public Singleton<SubmitAchievement> {
public:
    int reports = 0; // reports made in this process

    void submitLevelStar();
    void submitLevelNumber();
    void submitStarsNumber();
    void Leaderboards();
    void submitPassFiveLevel(int count);
    void submitBeatDragonTimes();
    void submitPassLevelUseTenStep();
    void submitLastStepCompleteLevel();

private:
    void report(const std::string& achievement, double progress);
};

} // namespace game

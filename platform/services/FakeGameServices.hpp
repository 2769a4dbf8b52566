/*
 * Declares a game service whose outcomes a test sets through public fields and whose effects it
 * reads back through counters and recorded reports. Set the fields before the call they should
 * affect, then drain the main thread to see the answers.
 */
#pragma once
// A scriptable game-services client for tests: sign-in and friend loads
// succeed or fail as scripted, and every report is recorded with its exact
// value.
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/FakeCourier.hpp"
#include "platform/services/GameServices.hpp"

namespace engine {

// One recorded call; kind tells which of progress and score carries the value, and the other stays
// 0. A score of 500 on a board is stored as Score with progress 0 and score 500.
struct FakeReport {
    enum class Kind { Progress, Score } kind;
    std::string id;
    double progress = 0;
    int64_t score = 0;
};

class FakeGameServices : public GameServices {
public:
    FakeCourier courier;
    bool signInSucceeds = true;
    bool friendsLoad = true;
    bool reportsSucceed = true;
    std::vector<PlayerProfile> scriptedFriends;

    void activate(bool debugLog) override;
    bool isAuthenticated() const override;
    Subscription authenticate(std::function<void(bool)> done) override;
    Subscription loadFriends(std::function<void(bool)> done) override;
    std::vector<PlayerProfile> friends() const override;
    Subscription reportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done) override;
    Subscription reportScore(int64_t score, const std::string& boardId, std::function<void(bool)> done) override;
    void showAchievementsUI() override;
    void showLeaderboardUI() override;

    // Sets the state directly, without counting an authentication or running a callback.
    void setSignedIn(bool signedIn);
    std::vector<FakeReport> reports() const;
    int activateCount() const;
    int authenticateCount() const;
    int achievementScreens() const;
    int leaderboardScreens() const;

private:
    // Mutable so that the const getters can lock it.
    mutable std::mutex mutex_;
    bool signedIn_ = false;
    int activations_ = 0, authentications_ = 0, achievementScreens_ = 0, leaderboardScreens_ = 0;
    std::vector<PlayerProfile> friends_;
    std::vector<FakeReport> reports_;
};

} // namespace engine

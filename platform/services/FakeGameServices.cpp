/*
 * Plays a game service in memory: calls are counted or recorded at once, while answers go through
 * the courier and arrive when the test lets them. The scripted outcome is read when the call is
 * made, so changing a flag afterwards leaves answers already under way as they were. Sign-in state
 * and the friend list change inside the delivered answer, so a dropped token also stops that
 * change. The mutex guards the private state, not the public script fields.
 */
#include "platform/services/FakeGameServices.hpp"

namespace engine {

void FakeGameServices::activate(bool) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++activations_;
}

bool FakeGameServices::isAuthenticated() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return signedIn_;
}

void FakeGameServices::setSignedIn(bool signedIn) {
    std::lock_guard<std::mutex> lock(mutex_);
    signedIn_ = signedIn;
}

Subscription FakeGameServices::authenticate(std::function<void(bool)> done) {
    Subscription token = Subscription::make();
    bool ok = signInSucceeds;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++authentications_;
    }
    // The signed-in state changes when the answer arrives, as with a real
    // sign-in screen, so "during a sign-in" can be observed.
    courier.send(token.guard(), [this, ok, done = std::move(done)] {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // A failed sign-in leaves an earlier signed-in state as it was.
            if (ok) signedIn_ = true;
        }
        // The lock is released first because done may call isAuthenticated, which takes the same
        // mutex.
        if (done) done(ok);
    });
    return token;
}

Subscription FakeGameServices::loadFriends(std::function<void(bool)> done) {
    Subscription token = Subscription::make();
    bool ok = friendsLoad;
    // Copied now, so later edits to scriptedFriends affect the next load, not this one.
    auto list = scriptedFriends;
    courier.send(token.guard(), [this, ok, list, done = std::move(done)] {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // On failure the list from the last successful load stays.
            if (ok) friends_ = list;
        }
        if (done) done(ok);
    });
    return token;
}

std::vector<PlayerProfile> FakeGameServices::friends() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return friends_;
}

Subscription FakeGameServices::reportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done) {
    Subscription token = Subscription::make();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before the outcome is considered, so a report scripted to fail, or one whose
        // token is dropped, still shows up in reports(). The progress is kept unclamped: 150 is
        // stored as 150.
        reports_.push_back({FakeReport::Kind::Progress, achievementId, progress, 0});
    }
    if (done) courier.send(token.guard(), [done, ok = reportsSucceed] { done(ok); });
    return token;
}

Subscription FakeGameServices::reportScore(int64_t score, const std::string& boardId, std::function<void(bool)> done) {
    Subscription token = Subscription::make();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        reports_.push_back({FakeReport::Kind::Score, boardId, 0, score});
    }
    if (done) courier.send(token.guard(), [done, ok = reportsSucceed] { done(ok); });
    return token;
}

void FakeGameServices::showAchievementsUI() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++achievementScreens_;
}

void FakeGameServices::showLeaderboardUI() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++leaderboardScreens_;
}

std::vector<FakeReport> FakeGameServices::reports() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return reports_;
}

int FakeGameServices::activateCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return activations_;
}

int FakeGameServices::authenticateCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return authentications_;
}

int FakeGameServices::achievementScreens() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return achievementScreens_;
}

int FakeGameServices::leaderboardScreens() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return leaderboardScreens_;
}

} // namespace engine

#pragma once
// The game-services stand-in for desktop runs.
//
// The player signs in locally (the answer comes on the next frame) and stays
// signed in across runs. Achievement progress (the best reported per id) and
// leaderboard scores (the best per board) are kept in "game_services.json" in
// the data folder; the "screens" are a notice summarising them, naming each
// by `titleOf` (the account's id when none is given). An empty
// folder keeps everything in memory. A store that cannot be read is moved
// aside and the player starts afresh (see DataFile).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/services/GameServices.hpp"
#include "platform/services/Notices.hpp"

namespace engine {

class DesktopGameServices : public GameServices {
public:
    static constexpr const char* kStoreName = "game_services.json";

    DesktopGameServices(std::filesystem::path dataFolder, std::shared_ptr<Notices> notices,
                        std::function<std::string(const std::string& id)> titleOf = {});

    void activate(bool debugLog) override;
    bool isAuthenticated() const override { return signedIn_; }
    Subscription authenticate(std::function<void(bool)> done) override;
    Subscription loadFriends(std::function<void(bool)> done) override;
    std::vector<PlayerProfile> friends() const override { return {}; }
    Subscription reportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done) override;
    Subscription reportScore(int64_t score, const std::string& boardId, std::function<void(bool)> done) override;
    void showAchievementsUI() override;
    void showLeaderboardUI() override;

    double progress(const std::string& achievementId) const;
    int64_t bestScore(const std::string& boardId) const;
    void signOut();

private:
    void load();
    void save() const;
    Subscription answer(std::function<void(bool)> done, bool ok);
    std::string title(const std::string& id) const;

    std::filesystem::path file_;
    std::shared_ptr<Notices> notices_;
    std::function<std::string(const std::string&)> titleOf_;
    bool debugLog_ = false;
    bool signedIn_ = false;
    std::map<std::string, double> progress_;
    std::map<std::string, int64_t> scores_;
};

} // namespace engine

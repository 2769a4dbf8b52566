#pragma once
// The game-services client: sign-in, friends, achievements, leaderboards and
// the service's own screens.
//
// Contract: authenticate and loadFriends answer once, with success or not;
// reportProgress and reportScore do their work whatever happens to the
// returned token; the token only decides whether `done` still runs. Callbacks
// run on the main thread, in order. Progress is a percentage (100 = reached;
// larger values are passed on as they are).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/Image.hpp"
#include "platform/services/Subscription.hpp"

namespace engine {

struct PlayerProfile {
    std::string id;
    std::string userName;
    std::shared_ptr<const Image> picture; // may be null
};

class GameServices {
public:
    virtual ~GameServices() = default;
    // Makes this client the game's social service; debugLog echoes its calls.
    virtual void activate(bool debugLog) = 0;
    virtual bool isAuthenticated() const = 0;
    virtual Subscription authenticate(std::function<void(bool ok)> done) = 0;
    virtual Subscription loadFriends(std::function<void(bool ok)> done) = 0;
    // The list of the last successful loadFriends (empty before).
    virtual std::vector<PlayerProfile> friends() const = 0;
    virtual Subscription reportProgress(const std::string& achievementId, double progress, std::function<void(bool ok)> done) = 0;
    virtual Subscription reportScore(int64_t score, const std::string& boardId, std::function<void(bool ok)> done) = 0;
    virtual void showAchievementsUI() = 0;
    virtual void showLeaderboardUI() = 0;
};

} // namespace engine

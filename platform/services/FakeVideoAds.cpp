/*
 * Records loads and shows, then answers them from the placement's plan, either at once or when the
 * test calls answerLoad or answerShow. Both routes end in runLoad or runShow, which turn the plan
 * into callbacks sent through the courier. The plan is looked up at that point, so with autoAnswer
 * off a test can still change it while a request waits. The mutex is not recursive and planFor
 * takes it, so it must be free before either run method is called.
 */
#include "platform/services/FakeVideoAds.hpp"

namespace engine {

Subscription FakeVideoAds::initialize(const std::string& gameId, bool testMode, VideoAdsInitCallbacks cb) {
    Subscription token = Subscription::make();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        gameId_ = gameId;
        testMode_ = testMode;
        // The state follows the script at once, before a callback is delivered; a later call with
        // initError set turns it back to false.
        initialized_ = !initError;
    }
    if (initError) {
        if (cb.onFailed) courier.send(token.guard(), [f = cb.onFailed, e = *initError] { f(e, "scripted"); });
    } else if (cb.onComplete) {
        courier.send(token.guard(), cb.onComplete);
    }
    return token;
}

FakeVideoPlan FakeVideoAds::planFor(const std::string& placement) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = plans.find(placement);
    // A missing plan yields a default one without adding an entry to plans.
    return it == plans.end() ? FakeVideoPlan{} : it->second;
}

Subscription FakeVideoAds::load(const std::string& placement, VideoAdsLoadCallbacks cb) {
    Subscription token = Subscription::make();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        loads_.push_back(placement);
        if (!autoAnswer) {
            // Moving cb is fine for the code below because this branch returns. The stored guard
            // ties the later answer to the token handed back here.
            waitingLoads_.push_back({placement, token.guard(), std::move(cb)});
            return token;
        }
    }
    runLoad(placement, token.guard(), cb);
    return token;
}

Subscription FakeVideoAds::show(const std::string& placement, VideoAdsShowCallbacks cb) {
    Subscription token = Subscription::make();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        shows_.push_back(placement);
        if (!autoAnswer) {
            waitingShows_.push_back({placement, token.guard(), std::move(cb)});
            return token;
        }
    }
    runShow(placement, token.guard(), cb);
    return token;
}

void FakeVideoAds::runLoad(const std::string& placement, const SubscriptionGuard& guard, const VideoAdsLoadCallbacks& cb) {
    FakeVideoPlan plan = planFor(placement);
    if (plan.loadError) {
        // The plan is captured by value, since plans may change before the courier delivers.
        if (cb.onFailed) courier.send(guard, [f = cb.onFailed, placement, plan] { f(placement, *plan.loadError, plan.message); });
    } else if (cb.onLoaded) {
        courier.send(guard, [f = cb.onLoaded, placement] { f(placement); });
    }
}

void FakeVideoAds::runShow(const std::string& placement, const SubscriptionGuard& guard, const VideoAdsShowCallbacks& cb) {
    FakeVideoPlan plan = planFor(placement);
    if (plan.showError) {
        if (cb.onFailure)
            courier.send(guard, [f = cb.onFailure, placement, plan] { f(placement, *plan.showError, plan.message); });
        // A failed show reports the failure alone: no start, click or completion follows.
        return;
    }
    // The order of these sends is the order the game sees. With click set and completionReports at
    // 2, it gets start, click, complete, complete.
    if (cb.onStart) courier.send(guard, [f = cb.onStart, placement] { f(placement); });
    if (plan.click && cb.onClick) courier.send(guard, [f = cb.onClick, placement] { f(placement); });
    if (cb.onComplete)
        for (int i = 0; i < plan.completionReports; ++i)
            courier.send(guard, [f = cb.onComplete, placement, c = plan.completion] { f(placement, c); });
}

bool FakeVideoAds::answerLoad(const std::string& placement) {
    std::optional<WaitingLoad> w;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = waitingLoads_.begin(); it != waitingLoads_.end(); ++it) {
            if (it->placement == placement) {
                // The entry is moved out before erase destroys it, and the loop stops there
                // because erase invalidates the iterator. With A, B, A waiting, answering A leaves
                // B, A.
                w = std::move(*it);
                waitingLoads_.erase(it);
                break;
            }
        }
    }
    // False means no load of this placement was waiting. True means one was taken off the list,
    // even if its plan failed it or it had no matching callback.
    if (!w) return false;
    runLoad(w->placement, w->guard, w->cb);
    return true;
}

bool FakeVideoAds::answerShow(const std::string& placement) {
    std::optional<WaitingShow> w;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = waitingShows_.begin(); it != waitingShows_.end(); ++it) {
            if (it->placement == placement) {
                w = std::move(*it);
                waitingShows_.erase(it);
                break;
            }
        }
    }
    // As in answerLoad, the lock is already released here, so runShow can look up the plan.
    if (!w) return false;
    runShow(w->placement, w->guard, w->cb);
    return true;
}

bool FakeVideoAds::isInitialized() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return initialized_;
}

std::string FakeVideoAds::lastGameId() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return gameId_;
}

bool FakeVideoAds::lastTestMode() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return testMode_;
}

std::vector<std::string> FakeVideoAds::loads() const {
    // Returns a copy made under the lock, so the caller's list does not grow with later calls.
    std::lock_guard<std::mutex> lock(mutex_);
    return loads_;
}

std::vector<std::string> FakeVideoAds::shows() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return shows_;
}

} // namespace engine

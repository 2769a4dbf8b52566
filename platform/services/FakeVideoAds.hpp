#pragma once
// A scriptable video-ads service for tests.
//
// Each placement follows its plan (default: loads, shows to completion);
// with autoAnswer off, loads and shows wait for answerLoad / answerShow.
// Calls are recorded in order.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/FakeCourier.hpp"
#include "platform/services/VideoAds.hpp"

namespace engine {

struct FakeVideoPlan {
    std::optional<VideoAdsLoadError> loadError;
    std::optional<VideoAdsShowError> showError;
    VideoAdsCompletion completion = VideoAdsCompletion::Completed;
    bool click = false;
    std::string message = "scripted";
    int completionReports = 1; // more than 1: a service that reports one show's end again
};

class FakeVideoAds : public VideoAds {
public:
    FakeCourier courier;
    bool autoAnswer = true;
    std::optional<VideoAdsInitError> initError;
    std::map<std::string, FakeVideoPlan> plans; // placements without a plan use the default plan

    Subscription initialize(const std::string& gameId, bool testMode, VideoAdsInitCallbacks callbacks) override;
    Subscription load(const std::string& placement, VideoAdsLoadCallbacks callbacks) override;
    Subscription show(const std::string& placement, VideoAdsShowCallbacks callbacks) override;
    bool isInitialized() const override;

    // Answer the oldest waiting load / show of the placement by its plan.
    bool answerLoad(const std::string& placement);
    bool answerShow(const std::string& placement);

    std::string lastGameId() const;
    bool lastTestMode() const;
    std::vector<std::string> loads() const;
    std::vector<std::string> shows() const;

private:
    FakeVideoPlan planFor(const std::string& placement) const;
    void runLoad(const std::string& placement, const SubscriptionGuard& guard, const VideoAdsLoadCallbacks& cb);
    void runShow(const std::string& placement, const SubscriptionGuard& guard, const VideoAdsShowCallbacks& cb);

    mutable std::mutex mutex_;
    bool initialized_ = false;
    std::string gameId_;
    bool testMode_ = false;
    std::vector<std::string> loads_, shows_;
    struct WaitingLoad {
        std::string placement;
        SubscriptionGuard guard;
        VideoAdsLoadCallbacks cb;
    };
    struct WaitingShow {
        std::string placement;
        SubscriptionGuard guard;
        VideoAdsShowCallbacks cb;
    };
    std::vector<WaitingLoad> waitingLoads_;
    std::vector<WaitingShow> waitingShows_;
};

} // namespace engine

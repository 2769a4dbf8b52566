#pragma once
// The video-ads stand-in for desktop runs: placements fill a moment after
// they are loaded, and a show is a placeholder on the shared DesktopAdStage.
// A show that runs its full length completes; one closed early counts as
// skipped. update() must run once a frame on the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/services/DesktopAdStage.hpp"
#include "platform/services/DesktopMobileAds.hpp"
#include "platform/services/VideoAds.hpp"

namespace engine {

class DesktopVideoAds : public VideoAds {
public:
    DesktopVideoAds(std::shared_ptr<DesktopAdStage> stage, std::function<double()> clock, DesktopAdsTiming timing = {});

    Subscription initialize(const std::string& gameId, bool testMode, VideoAdsInitCallbacks callbacks) override;
    Subscription load(const std::string& placement, VideoAdsLoadCallbacks callbacks) override;
    Subscription show(const std::string& placement, VideoAdsShowCallbacks callbacks) override;
    bool isInitialized() const override { return initialized_; }
    bool isLoaded(const std::string& placement) const { return loaded_.count(placement) > 0; }

    void update();

private:
    std::shared_ptr<DesktopAdStage> stage_;
    std::function<double()> clock_;
    DesktopAdsTiming timing_;
    bool initialized_ = false;
    std::optional<double> initDue_;
    bool initOk_ = false;
    SubscriptionGuard initGuard_;
    VideoAdsInitCallbacks initCallbacks_;
    struct PendingLoad {
        double due;
        std::string placement;
        SubscriptionGuard guard;
        VideoAdsLoadCallbacks cb;
    };
    std::vector<PendingLoad> loads_;
    std::set<std::string> loaded_;
};

} // namespace engine

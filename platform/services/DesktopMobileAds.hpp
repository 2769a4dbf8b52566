#pragma once
// The mobile-ads stand-in for desktop runs.
//
// Ads "fill" a moment after they are requested, and a shown interstitial or
// rewarded ad is a placeholder on the shared DesktopAdStage that closes by
// itself after `adLength` seconds; a rewarded ad earns its reward only when it
// ran that long (closing it early forfeits the reward, as on a phone).
// update() must run once a frame on the main thread.
#include <functional>
#include <memory>
#include <vector>

#include "platform/services/AdObjects.hpp"
#include "platform/services/DesktopAdStage.hpp"

namespace engine {

struct DesktopAdsTiming {
    double initDelay = 0.5;
    double fillDelay = 1.5;
    double adLength = 5.0;
};

class DesktopMobileAds : public MobileAds {
public:
    DesktopMobileAds(std::shared_ptr<DesktopAdStage> stage, std::function<double()> clock, DesktopAdsTiming timing = {});
    ~DesktopMobileAds() override;

    void setRequestConfiguration(const AdRequestConfiguration& config) override;
    Subscription initialize(std::function<void()> onComplete) override;
    std::shared_ptr<BannerAd> createBanner(const std::string& unitId, BannerPosition position) override;
    std::shared_ptr<FullScreenAd> createInterstitial(const std::string& unitId) override;
    std::shared_ptr<FullScreenAd> createRewarded(const std::string& unitId) override;

    void update();
    DesktopAdStage& stage() { return *stage_; }

    class Banner;
    class FullScreen;

private:
    std::shared_ptr<DesktopAdStage> stage_;
    std::function<double()> clock_;
    DesktopAdsTiming timing_;
    struct PendingInit {
        double due;
        SubscriptionGuard guard;
        std::function<void()> fn;
    };
    std::vector<PendingInit> inits_;
    std::vector<std::weak_ptr<Banner>> banners_;
    std::vector<std::weak_ptr<FullScreen>> fullScreen_;
};

} // namespace engine

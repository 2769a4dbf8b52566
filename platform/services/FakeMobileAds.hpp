#pragma once
// A scriptable mobile-ads service for tests.
//
// By default every load succeeds and answers at once (through the courier);
// set `script` to make loads fail or wait for the test (autoAnswerLoads =
// false, then call answerLoad on the ad). Shows stay open until the test
// closes them. Every created ad is kept, in creation order, for inspection.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/AdObjects.hpp"
#include "platform/services/FakeCourier.hpp"

namespace engine {

struct FakeAdsScript {
    bool autoAnswerLoads = true;
    bool loadsSucceed = true;
    bool showsSucceed = true;
    std::string failureMessage = "No fill";
};

class FakeBannerAd : public BannerAdBase {
public:
    FakeBannerAd(std::string unitId, BannerPosition position, FakeCourier& courier, const FakeAdsScript& script);
    void load(const AdRequest& request) override;
    void answerLoad(bool ok, const std::string& message = "No fill") { finishLoad(ok, message); }

protected:
    void deliver(const SubscriptionGuard& guard, std::function<void()> fn) override;

private:
    FakeCourier& courier_;
    const FakeAdsScript& script_;
};

class FakeFullScreenAd : public FullScreenAdBase {
public:
    FakeFullScreenAd(std::string unitId, FullScreenKind kind, FakeCourier& courier, const FakeAdsScript& script);
    void load(const AdRequest& request) override;
    void show() override;
    void answerLoad(bool ok, const std::string& message = "No fill") { finishLoad(ok, message); }
    void earn(double amount = 1, const std::string& type = "coins") { earnReward({amount, type}); }
    void close() { finishShow(); }

protected:
    void deliver(const SubscriptionGuard& guard, std::function<void()> fn) override;

private:
    FakeCourier& courier_;
    const FakeAdsScript& script_;
};

class FakeMobileAds : public MobileAds {
public:
    FakeAdsScript script;
    FakeCourier courier;

    void setRequestConfiguration(const AdRequestConfiguration& config) override;
    Subscription initialize(std::function<void()> onComplete) override;
    std::shared_ptr<BannerAd> createBanner(const std::string& unitId, BannerPosition position) override;
    std::shared_ptr<FullScreenAd> createInterstitial(const std::string& unitId) override;
    std::shared_ptr<FullScreenAd> createRewarded(const std::string& unitId) override;

    AdRequestConfiguration lastConfiguration() const;
    int initializeCount() const;
    std::vector<std::shared_ptr<FakeBannerAd>> banners() const;
    std::vector<std::shared_ptr<FakeFullScreenAd>> fullScreenAds() const;
    // The newest ad of a kind, or null.
    std::shared_ptr<FakeFullScreenAd> latest(FullScreenKind kind) const;

private:
    mutable std::mutex mutex_;
    AdRequestConfiguration config_;
    int initializeCount_ = 0;
    std::vector<std::shared_ptr<FakeBannerAd>> banners_;
    std::vector<std::shared_ptr<FakeFullScreenAd>> fullScreen_;
};

} // namespace engine

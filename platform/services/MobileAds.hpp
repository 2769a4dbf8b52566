#pragma once
// The mobile-ads service: banners, interstitials and rewarded ads.
//
// Contract for every implementation:
// - Ad objects are made by the service and shared with the caller; a caller
//   that replaces an ad should destroy() the old one (its callbacks stop).
// - load() always ends in exactly one of onLoaded / onFailedToLoad, later.
// - show() of a loaded interstitial or rewarded ad ends in onClosed (after
//   onOpening) or in onFailedToShow; a rewarded ad reports onUserEarnedReward
//   before its onClosed when the player watched long enough. show() of an ad
//   that has not loaded reports onFailedToShow.
// - The real service may answer from its own threads; every callback here is
//   handed over to the main thread (MainThread) before it runs, in the order
//   the service produced it, and only while the listener's token is alive.
// - postToMainThread() is the service's main-thread executor.
#include <functional>
#include <memory>
#include <string>

#include "platform/services/Subscription.hpp"

namespace engine {

enum class BannerPosition { Top, Bottom };

struct AdRequestConfiguration {
    bool childDirected = true;
};

// An ad request carries nothing on the desktop; it is kept so call sites read
// as they would on a phone.
struct AdRequest {};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    double amount = 0;
    std::string type;
};

struct BannerListener {
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;
};

struct FullScreenAdListener {
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void(const AdError&)> onFailedToShow;
    std::function<void()> onClosed;
    // Rewarded ads only.
    std::function<void(const AdReward&)> onUserEarnedReward;
};

class BannerAd {
public:
    virtual ~BannerAd() = default;
    virtual Subscription listen(BannerListener listener) = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
    virtual bool isLoaded() const = 0;
    virtual bool isVisible() const = 0;
    virtual BannerPosition position() const = 0;
    virtual const std::string& unitId() const = 0;
};

enum class FullScreenKind { Interstitial, Rewarded };

class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual Subscription listen(FullScreenAdListener listener) = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    // A rewarded ad shown where the game pays nothing for it (in an
    // interstitial's place): the service reports it as any show, but a
    // stand-in that draws the ad itself promises no reward on it.
    virtual void showWithoutReward() { show(); }
    virtual void destroy() = 0;
    virtual bool isLoaded() const = 0;
    virtual FullScreenKind kind() const = 0;
    virtual const std::string& unitId() const = 0;
};

class MobileAds {
public:
    virtual ~MobileAds() = default;
    virtual void setRequestConfiguration(const AdRequestConfiguration& config) = 0;
    // onComplete runs once on the main thread when the service is ready.
    virtual Subscription initialize(std::function<void()> onComplete) = 0;
    virtual std::shared_ptr<BannerAd> createBanner(const std::string& unitId, BannerPosition position) = 0;
    virtual std::shared_ptr<FullScreenAd> createInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<FullScreenAd> createRewarded(const std::string& unitId) = 0;
    // Runs `work` on the main thread at the start of a later frame.
    void postToMainThread(std::function<void()> work);
};

} // namespace engine

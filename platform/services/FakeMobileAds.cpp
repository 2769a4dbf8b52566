/*
 * Builds ads whose loads and shows follow one shared script and whose callbacks travel through one
 * shared courier. The service hands each new ad references to its own script and courier, so a
 * change to either also reaches ads created earlier. An ad reports its outcome through the base
 * class's finishLoad, failShow and beginShow, and deliver passes the resulting callbacks to the
 * courier. The service keeps a shared pointer to the ads it creates so that a test can find and
 * drive them.
 */
#include "platform/services/FakeMobileAds.hpp"

namespace engine {

// The courier and script are held by reference, so the FakeMobileAds that owns them must outlive
// the ad, even where the game keeps its own shared pointer.
FakeBannerAd::FakeBannerAd(std::string unitId, BannerPosition position, FakeCourier& courier, const FakeAdsScript& script)
    : BannerAdBase(std::move(unitId), position), courier_(courier), script_(script) {}

void FakeBannerAd::load(const AdRequest&) {
    // With autoAnswerLoads off nothing happens here, and the load stays open until the test calls
    // answerLoad. The script is read now, not when the ad was created.
    if (script_.autoAnswerLoads) finishLoad(script_.loadsSucceed, script_.failureMessage);
}

void FakeBannerAd::deliver(const SubscriptionGuard& guard, std::function<void()> fn) { courier_.send(guard, std::move(fn)); }

FakeFullScreenAd::FakeFullScreenAd(std::string unitId, FullScreenKind kind, FakeCourier& courier, const FakeAdsScript& script)
    : FullScreenAdBase(std::move(unitId), kind), courier_(courier), script_(script) {}

void FakeFullScreenAd::load(const AdRequest&) {
    if (script_.autoAnswerLoads) finishLoad(script_.loadsSucceed, script_.failureMessage);
}

void FakeFullScreenAd::show() {
    // A scripted failure ends here without beginShow, so such a show is never opened and needs no
    // close().
    if (!script_.showsSucceed) {
        failShow(script_.failureMessage);
        return;
    }
    beginShow();
}

void FakeFullScreenAd::deliver(const SubscriptionGuard& guard, std::function<void()> fn) {
    courier_.send(guard, std::move(fn));
}

void FakeMobileAds::setRequestConfiguration(const AdRequestConfiguration& config) {
    std::lock_guard<std::mutex> lock(mutex_);
    config_ = config;
}

Subscription FakeMobileAds::initialize(std::function<void()> onComplete) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++initializeCount_;
    }
    Subscription token = Subscription::make();
    // The count above rises at once, but onComplete waits for the courier and depends on the
    // caller keeping the token.
    courier.send(token.guard(), std::move(onComplete));
    return token;
}

std::shared_ptr<BannerAd> FakeMobileAds::createBanner(const std::string& unitId, BannerPosition position) {
    auto ad = std::make_shared<FakeBannerAd>(unitId, position, courier, script);
    std::lock_guard<std::mutex> lock(mutex_);
    // This second owner keeps the banner reachable after the game lets go of its pointer.
    banners_.push_back(ad);
    return ad;
}

std::shared_ptr<FullScreenAd> FakeMobileAds::createInterstitial(const std::string& unitId) {
    auto ad = std::make_shared<FakeFullScreenAd>(unitId, FullScreenKind::Interstitial, courier, script);
    std::lock_guard<std::mutex> lock(mutex_);
    fullScreen_.push_back(ad);
    return ad;
}

std::shared_ptr<FullScreenAd> FakeMobileAds::createRewarded(const std::string& unitId) {
    auto ad = std::make_shared<FakeFullScreenAd>(unitId, FullScreenKind::Rewarded, courier, script);
    std::lock_guard<std::mutex> lock(mutex_);
    // Rewarded ads share this list with interstitials, so creation order holds across both kinds
    // and latest() has to filter.
    fullScreen_.push_back(ad);
    return ad;
}

AdRequestConfiguration FakeMobileAds::lastConfiguration() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return config_;
}

int FakeMobileAds::initializeCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return initializeCount_;
}

std::vector<std::shared_ptr<FakeBannerAd>> FakeMobileAds::banners() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return banners_;
}

std::vector<std::shared_ptr<FakeFullScreenAd>> FakeMobileAds::fullScreenAds() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return fullScreen_;
}

std::shared_ptr<FakeFullScreenAd> FakeMobileAds::latest(FullScreenKind kind) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Searches from the back: after interstitial A, rewarded B and interstitial C, asking for an
    // interstitial gives C and asking for a rewarded ad gives B.
    for (auto it = fullScreen_.rbegin(); it != fullScreen_.rend(); ++it)
        if ((*it)->kind() == kind) return *it;
    return nullptr;
}

} // namespace engine

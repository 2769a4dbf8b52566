#include "services/ads/MobileAdsManager.hpp"

#include "platform/core/Engine.hpp"
#include "platform/services/Services.hpp"
#include "services/ads/VideoAdShowListener.hpp"
#include "state/GameData.hpp"

namespace game {

void MobileAdsManager::awake() {
    if (Instance && Instance.get() != this) {
        engine::Engine::get().destroy(gameObject());
        return;
    }
    Instance = this;
    engine::Engine::get().dontDestroyOnLoad(gameObject());
}

void MobileAdsManager::onDestroy() {
    if (Instance.rawUnchecked() == this) Instance.reset();
}

void MobileAdsManager::ShowBannerAds(BannerAnchor) { bannerShown = true; }
void MobileAdsManager::HideBannerAds() { bannerShown = false; }

void MobileAdsManager::ShowInterstitialAds(const std::string&) {
    if (!interstitialReady) return;
    interstitialReady = false;
    // The desktop has no full-screen ad to wait for: it closes at once.
    raiseInterstitialClosed();
}

void MobileAdsManager::ShowVideoDefaultAds(VideoAdShowListener* listener, engine::Ref<engine::Component> alive) {
    const std::string placement = GameData::videoAdsVideoZoneId;
    auto live = [listener, alive]() -> VideoAdShowListener* { return alive ? listener : nullptr; };
    engine::VideoAdsShowCallbacks cb;
    cb.onFailure = [live](const std::string& p, engine::VideoAdsShowError e, const std::string& m) {
        if (auto* l = live()) l->OnVideoAdsShowFailure(p, e, m);
    };
    cb.onStart = [live](const std::string& p) {
        if (auto* l = live()) l->OnVideoAdsShowStart(p);
    };
    cb.onClick = [live](const std::string& p) {
        if (auto* l = live()) l->OnVideoAdsShowClick(p);
    };
    cb.onComplete = [live](const std::string& p, engine::VideoAdsCompletion c) {
        if (auto* l = live()) l->OnVideoAdsShowComplete(p, c);
    };
    videoShow_ = engine::Services::videoAds().show(placement, std::move(cb));
}

void MobileAdsManager::LoadVideoAd() {}
void MobileAdsManager::LoadVideoRewardAd() {}

int MobileAdsManager::addInterstitialClosed(std::function<void()> handler) {
    interstitialClosed_[nextKey_] = std::move(handler);
    return nextKey_++;
}

void MobileAdsManager::removeInterstitialClosed(int key) { interstitialClosed_.erase(key); }

void MobileAdsManager::raiseInterstitialClosed() {
    const auto handlers = interstitialClosed_; // a handler may remove itself
    for (auto& [key, fn] : handlers)
        if (fn) fn();
}

} // namespace game

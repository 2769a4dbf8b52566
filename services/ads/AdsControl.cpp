#include "services/ads/AdsControl.hpp"

#include "platform/core/Log.hpp"
#include "services/ads/MobileAdsManager.hpp"
#include "state/GameDataManager.hpp"

namespace game {

namespace {
void setActive(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}
} // namespace

AdsControl::AdsControl() {
    registerMethod("ShowVideoPanel", std::function<void()>([this] { ShowVideoPanel(); }));
    registerMethod("CloseAdsPanel", std::function<void()>([this] { CloseAdsPanel(); }));
    registerMethod("playVideo", std::function<void()>([this] { playVideo(); }));
    registerRoutine("CloseAdsPanel1", [this](const std::any&) { return CloseAdsPanel1(); });
}

void AdsControl::onDestroy() {
    if (rewardKey_)
        if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) ads->RewardAdClosed.remove(rewardKey_);
    rewardKey_ = 0;
}

void AdsControl::ShowVideoPanel() { setActive(adsPanel, true); }
void AdsControl::CloseAdsPanel() { setActive(adsPanel, false); }

void AdsControl::playVideo() {
    MobileAdsManager* ads = MobileAdsManager::Instance.get();
    if (!ads) return;
    if (ads->isRewardedAdReady()) {
        ads->ShowVideoRewardAds(this, engine::Ref<engine::Component>(this));
    } else if (ads->IsRewardedAdReady()) {
        if (!rewardKey_) rewardKey_ = ads->RewardAdClosed.add(engine::Ref<engine::Component>(this), [this] { OnRewardAdClosed(); });
        ads->ShowRewardedAd();
    }
}

void AdsControl::OnRewardAdClosed() {
    MobileAdsManager* ads = MobileAdsManager::Instance.get();
    if (ads) ads->RewardAdClosed.remove(rewardKey_);
    rewardKey_ = 0;
    if (ads && ads->IsRewardFinished) pay();
}

void AdsControl::pay() {
    setActive(adsPanel, false);
    setActive(adsPanel1, true);
    startRoutine("CloseAdsPanel1");
    if (GameDataManager* hub = GameDataManager::Instance.get()) hub->addConin_Count(kVideoCoins);
}

engine::Routine AdsControl::CloseAdsPanel1() {
    co_await engine::WaitForSeconds(2);
    setActive(adsPanel1, false);
}

void AdsControl::OnVideoAdsShowComplete(const std::string&, engine::VideoAdsCompletion state) {
    if (state == engine::VideoAdsCompletion::Completed) pay();
    if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) {
        ads->_RewardAdReady = false;
        ads->LoadVideoRewardAd();
    }
}

void AdsControl::OnVideoAdsShowFailure(const std::string& placement, engine::VideoAdsShowError error,
                                       const std::string& message) {
    engine::Log::info("Error showing Ad Unit " + placement + ": " + engine::name(error) + " - " + message);
    if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) {
        ads->_RewardAdReady = false;
        ads->LoadVideoRewardAd();
    }
}

} // namespace game

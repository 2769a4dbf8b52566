/*
 * Runs one rewarded show from readiness test to payment. The end of a video-ads show must be
 * passed by the listener to onShowComplete() or onShowFailure(); that of a mobile-ads show comes
 * from the hub's RewardAdClosed event. On each path the ended callback runs last.
 */
#include "services/ads/RewardedVideoOffer.hpp"

#include "platform/core/Log.hpp"
#include "services/ads/MobileAdsManager.hpp"

namespace game {

void RewardedVideoOffer::play() {
    MobileAdsManager* ads = MobileAdsManager::Instance.get();
    if (!ads) return;
    if (ads->isRewardedAdReady()) {
        videoShowing_ = true;
        ads->ShowVideoRewardAds(&listener_, engine::Ref<engine::Component>(&owner_));
    } else if (ads->IsRewardedAdReady()) {
        // A key already held means the handler is in place; a second one would pay twice for one
        // close.
        if (!rewardKey_) rewardKey_ = ads->RewardAdClosed.add(engine::Ref<engine::Component>(&owner_), [this] { onRewardAdClosed(); });
        ads->ShowRewardedAd();
    }
}

void RewardedVideoOffer::onRewardAdClosed() {
    MobileAdsManager* ads = MobileAdsManager::Instance.get();
    // Dropped before paying, so a later close of someone else's show cannot reach this offer.
    release();
    if (ads && ads->IsRewardFinished && pay_) pay_();
    if (ended_) ended_();
}

void RewardedVideoOffer::onShowComplete(engine::VideoAdsCompletion state) {
    if (!videoShowing_) return; // this show's end was reported already
    videoShowing_ = false;
    if (state == engine::VideoAdsCompletion::Completed && pay_) pay_();
    reloadVideo();
    if (ended_) ended_();
}

void RewardedVideoOffer::onShowFailure(const std::string& placement, engine::VideoAdsShowError error,
                                       const std::string& message) {
    videoShowing_ = false;
    engine::Log::info("Error showing Ad Unit " + placement + ": " + engine::name(error) + " - " + message);
    reloadVideo();
    if (ended_) ended_();
}

void RewardedVideoOffer::reloadVideo() {
    if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) {
        // The hub does not hear shows given to another listener, so its flag is lowered here,
        // before the load can raise it again.
        ads->_RewardAdReady = false;
        ads->LoadVideoRewardAd();
    }
}

void RewardedVideoOffer::release() {
    if (rewardKey_)
        if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) ads->RewardAdClosed.remove(rewardKey_);
    rewardKey_ = 0;
}

} // namespace game

#pragma once
// The ads hub of the game: one per process (MobileAdsManager::Instance), on an
// object that survives scene loads.
//
// It drives the mobile-ads service (a top and a bottom banner, an
// interstitial, a rewarded ad) and the video-ads service (a skippable default
// placement and a rewarded placement): it requests and reloads them,
// throttles repeated requests, keeps the ready flags, keeps every ad away
// during the ad-free period, and turns the closes of the mobile-ads service
// into the two events InterstitialClosed and RewardAdClosed, raised on the
// main thread in the frame after the close. Callers decide when to show what.
#include <memory>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/services/MobileAds.hpp"
#include "platform/services/Subscription.hpp"
#include "services/ads/AdEvent.hpp"
#include "services/ads/VideoAdShowListener.hpp"

namespace game {

enum class BannerAnchor { LowerCenter, UpperCenter, Other };

class MobileAdsManager : public engine::Component, public VideoAdShowListener {
public:
    static inline engine::Ref<MobileAdsManager> Instance;
    using EventHandler = std::function<void()>;

    // Made once for the process, on a persistent object "MobileAdsManager".
    static MobileAdsManager* ensure();

    std::shared_ptr<engine::BannerAd> bannerViewTop, bannerViewDown;
    std::shared_ptr<engine::FullScreenAd> interstitial, rewardedAd;

    // Settings (content/settings/services.json), read when the hub starts.
    std::string BannerId, InterstitialId, RewardAdId;
    std::string today = "12/16/2020 7:00:00 PM";
    int adsDelayTime = 3;
    std::string _videoAdUnitId = "defaultZone";
    std::string _videoRewardAdUnitId = "rewardedVideoZone";

    AdEvent InterstitialClosed, RewardAdClosed;

    std::string NextSceneName;
    double beforeTime = 0;
    bool IsInterstitialLoading = false;
    double beforeRewardAdTime = 0;
    bool IsRewardAdLoading = false;
    bool IsRewardFinished = false;
    bool showBannerTop = false, showBannerDown = false;
    bool IsInterstitialClosed = false, IsRewardAdClosed = false;
    std::string VideoAdsFinish;
    bool _DefaultAdReady = false, _RewardAdReady = false;

    void awake() override;
    void update() override;
    void onDestroy() override;

    // --- readiness (every one is false during the ad-free period, except
    // the two rewarded ones in a new player's first days: rewardedHeldBack)
    bool IsInterstitialReady() const;
    bool IsRewardedAdReady() const; // the mobile-ads rewarded ad
    bool isVideoDefaultAdReady() const;
    bool isDefaultAdReady() const { return isVideoDefaultAdReady(); }
    bool isRewardedAdReady() const; // the video-ads rewarded placement
    // Whether the ad-free period runs now (read afresh each time).
    bool inAdFreePeriod() const;
    // Whether the rewarded videos, which the player asks for, are kept back now.
    bool rewardedHeldBack() const;
    // While held back no ad shows at all, as in the ad-free period, and no
    // banner either (the level editor's play-tests).
    static void holdBack(bool on) { heldBack_ = on; }
    // The start setting that makes the period run from the player's first
    // launch (the shipped one): a new player meets no ad for adsDelayTime days.
    static constexpr const char* kFromFirstLaunch = "first launch";

    // --- mobile ads
    // One ad before the game goes on, then `nextScene` (when not empty).
    void ShowInterstitialAds(const std::string& nextScene);
    void ShowBannerAds(BannerAnchor anchor);
    void HideBannerAds();
    void RequestBannerTop();
    void RequestBannerDown();
    void RequestInterstitial();
    void RequestRewardedAd();
    void DestroyBanner();
    engine::AdRequest CreateAdRequest() const { return {}; }
    void ShowRewardedAd();

    // The level's use of the interstitial-closed event (returns the key for remove).
    int addInterstitialClosed(std::function<void()> handler, engine::Ref<engine::Component> owner = {});
    void removeInterstitialClosed(int key) { InterstitialClosed.remove(key); }

    // --- video ads
    void InitVideoAds();
    void LoadVideoAd();
    void LoadVideoRewardAd();
    // Show a placement; `listener` hears how it went while `alive` (the
    // listener's component) exists. They test nothing: callers test readiness.
    void ShowVideoDefaultAds(VideoAdShowListener* listener, engine::Ref<engine::Component> alive);
    void ShowVideoRewardAds(VideoAdShowListener* listener, engine::Ref<engine::Component> alive);
    void ShowSpecialVideo(const std::string& nextScene);
    void playVideo();

    // --- the hub as listener of the video-ads service
    void OnInitializationComplete();
    void OnInitializationFailed(engine::VideoAdsInitError error, const std::string& message);
    void OnVideoAdsAdLoaded(const std::string& placement);
    void OnVideoAdsFailedToLoad(const std::string& placement, engine::VideoAdsLoadError error, const std::string& message);
    void OnVideoAdsShowFailure(const std::string& placement, engine::VideoAdsShowError error,
                               const std::string& message) override;
    void OnVideoAdsShowStart(const std::string& placement) override {}
    void OnVideoAdsShowClick(const std::string& placement) override {}
    void OnVideoAdsShowComplete(const std::string& placement, engine::VideoAdsCompletion state) override;

private:
    void readSettings();
    void HandleInitCompleteAction();
    void HandleAdLoaded(bool top);
    void HandleInterstitialClosed();
    void HandleRewardedAdClosed();
    void OnInterstitialClosed();
    void OnRewardAdClosed();
    void requestBanner(bool top);
    void loadNextScene(bool async);
    engine::Subscription showVideo(const std::string& placement, VideoAdShowListener* listener,
                                   engine::Ref<engine::Component> alive);
    engine::Subscription loadVideo(const std::string& placement);

    int ownInterstitialKey_ = 0, ownRewardKey_ = 0;
    engine::Subscription initSub_, videoInitSub_;
    engine::Subscription bannerTopSub_, bannerDownSub_, interstitialSub_, rewardedSub_;
    engine::Subscription defaultLoadSub_, rewardLoadSub_, defaultShowSub_, rewardShowSub_;
    static inline bool heldBack_ = false;
};

} // namespace game

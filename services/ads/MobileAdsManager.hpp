#pragma once
// The ads hub of the game (one per process, MobileAdsManager::Instance).
//
// This is the part the level uses: banner show and hide, the interstitial
// with its close event, the default video with a show listener, and the
// ready flags. Nothing is ready until an ad has loaded, so a level without
// the hub, or with nothing loaded, goes straight on to its buttons.
#include <functional>
#include <map>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/services/Subscription.hpp"

namespace game {

class VideoAdShowListener;

enum class BannerAnchor { LowerCenter, UpperCenter };

class MobileAdsManager : public engine::Component {
public:
    static inline engine::Ref<MobileAdsManager> Instance;

    bool _DefaultAdReady = false;
    bool _RewardAdReady = false;
    bool interstitialReady = false;
    bool bannerShown = false;

    void awake() override;
    void onDestroy() override;

    bool IsInterstitialReady() const { return interstitialReady; }
    bool isVideoDefaultAdReady() const { return _DefaultAdReady; }

    void ShowBannerAds(BannerAnchor anchor);
    void HideBannerAds();
    // Shows the interstitial; InterstitialClosed is raised when it closes.
    void ShowInterstitialAds(const std::string& sceneName);
    // Shows the default video; the listener hears how it went while `alive`
    // (the listener's component) still exists.
    void ShowVideoDefaultAds(VideoAdShowListener* listener, engine::Ref<engine::Component> alive);
    void LoadVideoAd();
    void LoadVideoRewardAd();

    // The interstitial-closed event: add returns a key for remove.
    int addInterstitialClosed(std::function<void()> handler);
    void removeInterstitialClosed(int key);
    void raiseInterstitialClosed();

private:
    std::map<int, std::function<void()>> interstitialClosed_;
    int nextKey_ = 1;
    engine::Subscription videoShow_;
};

} // namespace game

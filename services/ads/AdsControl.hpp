#pragma once
// The watch-a-video panel: offers a rewarded video for coins, plays whichever
// rewarded video is ready, pays 200 coins only for a watched video and shows
// a thank-you panel for 2 s.
#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "services/ads/RewardedVideoOffer.hpp"
#include "services/ads/VideoAdShowListener.hpp"

namespace game {

class AdsControl : public engine::Component, public VideoAdShowListener {
public:
    static constexpr int kVideoCoins = 200;

    engine::Ref<engine::SceneObject> adsPanel;  // the offer
    engine::Ref<engine::SceneObject> adsPanel1; // the thank-you panel

    AdsControl();
    void onDestroy() override;

    void ShowVideoPanel();
    void CloseAdsPanel();
    void playVideo();
    void OnRewardAdClosed();
    void OnVideoAdsReady(const std::string&) {}

    void OnVideoAdsShowFailure(const std::string& placement, engine::VideoAdsShowError error,
                               const std::string& message) override;
    void OnVideoAdsShowStart(const std::string&) override {}
    void OnVideoAdsShowClick(const std::string&) override {}
    void OnVideoAdsShowComplete(const std::string& placement, engine::VideoAdsCompletion state) override;

private:
    void pay();
    engine::Routine CloseAdsPanel1();
    RewardedVideoOffer offer_{*this, *this, [this] { pay(); }};
};

} // namespace game

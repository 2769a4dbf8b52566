#pragma once
// The map scene's controller. When the map opens it decides which dialog
// opens by itself: the rate panel every fifth level until the game is rated,
// the daily reward (once that panel is part of the game), and on a return
// from a level the play panel of the stored level, or the heart panel when
// no heart is left. Escape closes the panel drawn on top through its own close
// (so it undoes what the panel did, such as stopping the map's scrolling),
// and with no panel open goes back to the menu's pet room. It shows the video
// buttons while a rewarded video is ready and pays 200 coins for one watched.

#include <memory>
#include <vector>

#include "platform/core/Component.hpp"
#include "services/ads/RewardedVideoOffer.hpp"
#include "services/ads/VideoAdShowListener.hpp"
#include "state/GlobalDataItem.hpp"

namespace engine {
class Label;
}

namespace game {

class AudioPlayer;

class PanelManager : public engine::Component, public VideoAdShowListener {
public:
    engine::Ref<engine::SceneObject> panelShow;
    engine::Ref<AudioPlayer> audioPlayer;
    engine::Ref<engine::SceneObject> heartPanel, shieldLayer, ratePanel, panelDailyReward;
    engine::Ref<engine::SceneObject> shopPanel;
    engine::Ref<engine::Label> topSnowNumber;
    engine::Ref<engine::SceneObject> GoogleFriendsPanel, GoogleServicePanel, adsPanel, adsPanel1;
    // The panels Escape closes; each closes through its own close operation when it has one.
    std::vector<engine::Ref<engine::SceneObject>> panel;
    std::vector<engine::Ref<engine::SceneObject>> videoAdsButton;

    PanelManager();

    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    void OpenRatePanel();
    void StartRate();
    void OpenHeartPanel();
    void CloseHeartPanel();
    void OpenShopPanel();
    void openPanelShow();
    void closePanelShow();
    void showGoogleFriendPanel();
    void closeGoogleFriendsPanel();
    void showPanelAds();
    void closePanelAds();
    // The video buttons follow whether a rewarded video is ready (every second).
    void UpdateAdsButton();
    void playVideo();
    void OnRewardAdClosed();
    void OnVideoAdsReady(const std::string& placement);
    void OnVideoAdsShowFailure(const std::string& placement, engine::VideoAdsShowError error,
                               const std::string& message) override;
    void OnVideoAdsShowStart(const std::string&) override {}
    void OnVideoAdsShowClick(const std::string&) override {}
    void OnVideoAdsShowComplete(const std::string& placement, engine::VideoAdsCompletion state) override;
    void playButtonClickEffect();
    void backLoadingScene();

    engine::Routine RestartGameLoadedLevel();
    engine::Routine CloseAdsPanel1();

    // Escape with a panel open: closes the one drawn on top, as its own close
    // button would; the panels under it stay open.
    void closeTopPanel();
    // The shown panel of `panel` drawn on top of the others (`except` left out).
    engine::SceneObject* topOpenPanel(const engine::SceneObject* except = nullptr) const;
    // Whether any of `panel` is shown now.
    bool anyPanelShown() const;

private:
    void payForVideo();
    RewardedVideoOffer videoOffer_{*this, *this, [this] { payForVideo(); }};
};

} // namespace game

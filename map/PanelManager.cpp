/*
 * Decides what opens when the map starts, then handles Escape, the simple dialogs and the rewarded
 * video. Dialogs are shown and hidden directly, while the daily reward and Escape's closing go
 * through messages sent by method name. GameData::isPanelOpen is shared with the panels, which set
 * and clear it themselves, so Escape also looks at which panels are really shown. Video events are
 * passed to videoOffer_, which calls back payForVideo for the reward.
 */
#include "map/PanelManager.hpp"

#include "map/AdsCalls.hpp"
#include "map/FrontKit.hpp"
#include "map/MapGuideManager.hpp"
#include "map/PanelPlay.hpp"
#include "pets/PetInfoManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/services/Services.hpp"
#include "platform/services/StoreLinks.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Widget.hpp"
#include "services/ads/MobileAdsManager.hpp"
#include "state/AudioPlayer.hpp"
#include "state/Commondata.hpp"
#include "state/DataItemKeys.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"
#include "state/VorelinData.hpp"

namespace game {

using front::show;
using front::shown;

PanelManager::PanelManager() {
    registerRoutine("RestartGameLoadedLevel", [this](const std::any&) { return RestartGameLoadedLevel(); });
    registerRoutine("CloseAdsPanel1", [this](const std::any&) { return CloseAdsPanel1(); });
    // Messages and timers find these operations by their text name, so a name here must match the
    // one its callers use, such as the "UpdateAdsButton" timer set in start.
    const std::pair<const char*, void (PanelManager::*)()> ops[] = {
        {"OpenRatePanel", &PanelManager::OpenRatePanel},     {"StartRate", &PanelManager::StartRate},
        {"OpenHeartPanel", &PanelManager::OpenHeartPanel},   {"CloseHeartPanel", &PanelManager::CloseHeartPanel},
        {"OpenShopPanel", &PanelManager::OpenShopPanel},     {"openPanelShow", &PanelManager::openPanelShow},
        {"closePanelShow", &PanelManager::closePanelShow},   {"showGoogleFriendPanel", &PanelManager::showGoogleFriendPanel},
        {"closeGoogleFriendsPanel", &PanelManager::closeGoogleFriendsPanel}, {"showPanelAds", &PanelManager::showPanelAds},
        {"closePanelAds", &PanelManager::closePanelAds},     {"playVideo", &PanelManager::playVideo},
        {"UpdateAdsButton", &PanelManager::UpdateAdsButton},     {"playButtonClickEffect", &PanelManager::playButtonClickEffect},
        {"backLoadingScene", &PanelManager::backLoadingScene}};
    for (const auto& [name, op] : ops) registerMethod(name, [this, op] { (this->*op)(); });
}

// The order matters: the rate panel and the daily reward come before the play panel, and each
// early return also skips whatever stands below it, the snow number included.
void PanelManager::start() {
    if (!videoAdsButton.empty()) invokeRepeating("UpdateAdsButton", 1, 1);
    // Read with the map's buttons' record: a copy of its own only to store to.
    const std::shared_ptr<const GlobalDataItem> data = front::sharedGlobal();
    if (!data) return;
    // The rest once the data set has the daily rewards (the reward panel reads their record itself).
    if (!VorelinData::entry(DataItemKeys::dailyreward_default_daily_rewardData)) return;
    // With level_num 4, 9 or 14 the sum divides by five and the panel opens; with 5 it does not.
    if ((data->level_num + 1) % 5 == 0 && !data->isRated) OpenRatePanel();
    // The daily reward's own rule decides once its panel is part of the game.
    if (GameData::rewardPanel && panelDailyReward) panelDailyReward->sendMessage("ShowIfDue", {}, false);
    if (topSnowNumber) topSnowNumber->setText(std::to_string(engine::Prefs::getInt("SnowTotalNumber", 0)));
    if (Commondata::isGotoPlayPanel) {
        const GameDataManager* hub = GameDataManager::Instance.get();
        const int level = hub ? hub->getLevelNumber() : 0;
        // A feature's guide shown on this arrival goes first: the play panel
        // would stand over it and over the button its hand points at. The
        // player opens the level from its button afterwards.
        if (MapGuideManager::dueAt(level) >= 0) return;
        // Without a hub the level is 0, which falls outside the range, so neither the play panel
        // nor the heart panel opens.
        if (level >= 1 && level <= Commondata::GameTotalLevelNumber) {
            if (Commondata::HeartNumber > 0)
                startRoutine("RestartGameLoadedLevel");
            else
                OpenHeartPanel();
        }
    }
}

// Waits a second after the arrival, then fills in the level before the panel moves in, so that it
// never appears with an old number.
engine::Routine PanelManager::RestartGameLoadedLevel() {
    co_await engine::WaitForSeconds(1.0);
    if (engine::SceneObject* o = front::underUiRoot("PanelPlay"))
        if (auto* play = o->getComponent<PanelPlay>()) {
            play->setPanelLevelNum();
            play->PlayMoveIn();
        }
}

void PanelManager::update() {
    if (!front::backPressed()) return;
    // Leaving the map needs both signs to agree that nothing is open. If the flag is set but no
    // listed panel is shown, this press just clears the flag and the shield, and the next one
    // leaves.
    if (!GameData::isPanelOpen && !topOpenPanel())
        backLoadingScene();
    else
        closeTopPanel();
}

namespace {

// Where a panel stands in the drawing: its own widget's draw order, then the
// order the widgets were made in (the UI draws and hits in the same order).
std::pair<int, uint64_t> drawnAt(engine::SceneObject* o) {
    // The panel's own widget counts first, then one among its children, even an inactive one; a
    // panel with no widget ranks lowest. Pairs compare by draw order and then by sequence: {5, 1}
    // lies over {4, 90}, and {5, 3} over {5, 1}.
    const engine::Widget* w = o->getComponent<engine::Widget>();
    if (!w) w = o->getComponentInChildren<engine::Widget>(true);
    return w ? std::pair{w->drawOrder(), w->sequence()} : std::pair{0, uint64_t(0)};
}

} // namespace

// Returns null when no listed panel is shown. The first one found is taken whatever its rank, so a
// panel without a widget can still be the top; on equal ranks the earlier one in the list stays.
engine::SceneObject* PanelManager::topOpenPanel(const engine::SceneObject* except) const {
    engine::SceneObject* top = nullptr;
    std::pair<int, uint64_t> at{};
    for (const auto& p : panel) {
        if (!shown(p) || p.get() == except) continue;
        const auto here = drawnAt(p.get());
        if (!top || here > at) top = p.get(), at = here;
    }
    return top;
}

bool PanelManager::anyPanelShown() const {
    for (const auto& p : panel)
        if (shown(p)) return true;
    return false;
}

// One press closes one thing: a popup of the pet panel uses up the press and leaves the panel
// itself open.
void PanelManager::closeTopPanel() {
    engine::SceneObject* top = topOpenPanel();
    // The pet panel's own popups (an upgrade, a skill's text) close before it.
    if (auto* pets = top ? top->getComponent<PetInfoManager>() : nullptr; pets && pets->closeOpenPopup()) return;
    if (top) {
        // Its own close first; a panel without one is simply hidden.
        if (!top->sendMessage("CLoseLayer", {}, false) && !top->sendMessage("CloseMyself", {}, false) &&
            !top->sendMessage("ShopHide", {}, false))
            top->setActive(false);
    }
    // A panel's close may slide it away for a moment: what counts is what stands under it.
    if (topOpenPanel(top)) {
        // Set again because the closed panel's own close may have cleared the flag, as
        // PanelLucky's does, while another panel is still open.
        GameData::isPanelOpen = true;
        return;
    }
    show(shieldLayer, false);
    GameData::isPanelOpen = false;
}

// Game time stands still while the app is in the background; coming back sets the scale to 1,
// whatever it was before.
void PanelManager::onApplicationPause(bool paused) { engine::Time::setTimeScale(paused ? 0.f : 1.f); }

// A toggle: called while the panel is shown, it closes it.
void PanelManager::OpenRatePanel() {
    if (shown(ratePanel)) {
        GameData::isPanelOpen = false;
        front::play(audioPlayer, "button_click");
        show(ratePanel, false);
    } else {
        GameData::isPanelOpen = true;
        front::play(audioPlayer, "panel_up");
        show(ratePanel, true);
    }
}

void PanelManager::StartRate() {
    engine::Services::store().openStorePage(engine::Services::settings().packageId);
    // isRated is what start tests before it opens the rate panel by itself. The panel closes even
    // when no record can be fetched.
    if (const std::unique_ptr<GlobalDataItem> data = front::fetchGlobal()) data->isRated = true;
    show(ratePanel, false);
    GameData::isPanelOpen = false;
}

void PanelManager::OpenHeartPanel() {
    // With five or more hearts there is nothing to offer, so the call does nothing; with four the
    // panel still opens.
    if (Commondata::HeartNumber > 4) return;
    GameData::isPanelOpen = true;
    show(heartPanel, true);
    show(shieldLayer, true);
}

void PanelManager::CloseHeartPanel() {
    show(shieldLayer, false);
    // The panel's own close runs while it is still shown; the hide after it also covers a panel
    // that does not answer.
    if (heartPanel) heartPanel->sendMessage("CloseMyself", {}, false);
    show(heartPanel, false);
    GameData::isPanelOpen = false;
}

void PanelManager::OpenShopPanel() {
    if (!shopPanel) shopPanel = front::scenePanel("PanelShop");
    // The flag follows the result of openShop: a shop that did not open must not make Escape
    // believe a panel is up.
    if (front::openShop(shopPanel, 1)) GameData::isPanelOpen = true;
}

void PanelManager::openPanelShow() {
    playButtonClickEffect();
    if (!panelShow) return;
    GameData::isPanelOpen = true;
    show(panelShow, true);
}

void PanelManager::closePanelShow() {
    playButtonClickEffect();
    GameData::isPanelOpen = false;
    show(panelShow, false);
}

void PanelManager::showGoogleFriendPanel() {
    show(GoogleFriendsPanel, true);
    show(GoogleServicePanel, false);
}

void PanelManager::closeGoogleFriendsPanel() {
    GameData::isPanelOpen = false;
    show(GoogleFriendsPanel, false);
}

void PanelManager::showPanelAds() { show(adsPanel, true); }
void PanelManager::closePanelAds() { show(adsPanel, false); }

// The offer holds references to this manager and a callback into it, so it is released when the
// manager goes.
void PanelManager::onDestroy() { videoOffer_.release(); }

// Either of the two readiness checks is enough. Without an ads manager the buttons are hidden.
void PanelManager::UpdateAdsButton() {
    MobileAdsManager* ads = MobileAdsManager::Instance.get();
    const bool ready = ads && (ads->isRewardedAdReady() || ads->IsRewardedAdReady());
    for (auto& b : videoAdsButton) show(b, ready);
}

// Shows the buttons at once instead of waiting for the next one-second check, which can still hide
// them again. Other placements are ignored.
void PanelManager::OnVideoAdsReady(const std::string& placement) {
    if (placement != GameData::videoAdsRewardedVideoZoneId) return;
    for (auto& b : videoAdsButton) show(b, true);
}

void PanelManager::playVideo() { videoOffer_.play(); }

// Reached through videoOffer_'s callback, not from a button. The thank-you panel stands for two
// seconds, and the coins need the hub: without it the panel shows but nothing is added.
void PanelManager::payForVideo() {
    show(adsPanel, false);
    show(adsPanel1, true);
    startRoutine("CloseAdsPanel1");
    if (GameDataManager* hub = GameDataManager::Instance.get()) hub->addCoins(200);
}

engine::Routine PanelManager::CloseAdsPanel1() {
    co_await engine::WaitForSeconds(2);
    show(adsPanel1, false);
}

void PanelManager::OnRewardAdClosed() { videoOffer_.onRewardAdClosed(); }

void PanelManager::OnVideoAdsShowComplete(const std::string&, engine::VideoAdsCompletion state) {
    videoOffer_.onShowComplete(state);
}

void PanelManager::OnVideoAdsShowFailure(const std::string& placement, engine::VideoAdsShowError error,
                                         const std::string& message) {
    videoOffer_.onShowFailure(placement, error, message);
}

void PanelManager::playButtonClickEffect() { front::play(audioPlayer, "button_click"); }

void PanelManager::backLoadingScene() {
    GameData::show_room = true;
    // The flag is static and would outlive this scene, so it is cleared before the next one loads.
    GameData::isPanelOpen = false;
    engine::Engine::get().loadScene("LoadScene");
}

} // namespace game

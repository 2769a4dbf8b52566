/*
 * Shows and hides two ad panels, hands video play and ad results on to offer_, and pays out the
 * coins. pay() swaps the first panel for the second, which a routine hides again after two
 * seconds.
 */
#include "services/ads/AdsControl.hpp"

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
    // The name must match the one pay() gives to startRoutine().
    registerRoutine("CloseAdsPanel1", [this](const std::any&) { return CloseAdsPanel1(); });
}

void AdsControl::onDestroy() { offer_.release(); }

void AdsControl::ShowVideoPanel() { setActive(adsPanel, true); }
void AdsControl::CloseAdsPanel() { setActive(adsPanel, false); }

void AdsControl::playVideo() { offer_.play(); }
void AdsControl::OnRewardAdClosed() { offer_.onRewardAdClosed(); }

void AdsControl::pay() {
    setActive(adsPanel, false);
    setActive(adsPanel1, true);
    startRoutine("CloseAdsPanel1");
    // Without a hub no coins are added, though the panels have already switched.
    if (GameDataManager* hub = GameDataManager::Instance.get()) hub->addCoins(kVideoCoins);
}

engine::Routine AdsControl::CloseAdsPanel1() {
    co_await engine::WaitForSeconds(2);
    // The panel may have gone during the wait; setActive() checks the reference before using it.
    setActive(adsPanel1, false);
}

void AdsControl::OnVideoAdsShowComplete(const std::string&, engine::VideoAdsCompletion state) { offer_.onShowComplete(state); }

void AdsControl::OnVideoAdsShowFailure(const std::string& placement, engine::VideoAdsShowError error,
                                       const std::string& message) {
    offer_.onShowFailure(placement, error, message);
}

} // namespace game

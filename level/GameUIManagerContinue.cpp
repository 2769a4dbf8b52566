// The continue offer of a lost level and the video-ads show listener.

#include "board/GameManager.hpp"
#include "level/GameUIManager.hpp"
#include "level/WinningConditions.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/Label.hpp"
#include "services/ads/MobileAdsManager.hpp"
#include "state/Constants.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"

namespace game {

namespace {
void setActive(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}


// A missing panel, child or label is skipped without a word, so a scene that lacks one of these
// paths keeps whatever text it already shows.
void setText(const engine::Ref<engine::SceneObject>& panel, const std::string& path, const std::string& text) {
    if (!panel) return;
    if (engine::SceneObject* o = panel->findChild(path))
        if (auto* l = o->getComponent<engine::Label>()) l->setText(text);
}

// One panel serves the moves and the time continue: it says what its buttons
// give for the reason it is shown for.
void labelMovesOrTimeOffer(const engine::Ref<engine::SceneObject>& panel, int reason) {
    const bool time = reason == 1;
    setText(panel, "Title", time ? "Time is up!" : "Out of moves!");
    setText(panel, "Text", time ? "Keep playing with more time?" : "Keep playing with more moves?");
    setText(panel, "Buy/Caption", time ? "+10 seconds" : "+5 moves");
    setText(panel, "Free/Caption", time ? "Free +10 seconds" : "Free +3 moves");
}
} // namespace

// The reason uses the same numbers as wc->noMoreType: 0 is out of moves, 1 is out of time, 2 opens
// monsterwon and 3 opens timeboontrigger. Any other value plays the two sounds and opens nothing.
void GameUIManager::showBuyMorePanel(int reason) {
    playSound("noMoveOrNoTime");
    playSound("panel_up");
    if (reason == 0 || reason == 1) {
        // The captions are set on every showing, because the same panel may still carry the words
        // of the other reason.
        labelMovesOrTimeOffer(buyMorePanel, reason);
        setActive(buyMorePanel, true);
    } else if (reason == 2) setActive(monsterwon, true);
    else if (reason == 3) setActive(timeboontrigger, true);
}

// Closes all three offers without asking which one is open, so callers need not look at noMoreType
// first.
void GameUIManager::hideContinuePanels() {
    setActive(buyMorePanel, false);
    setActive(monsterwon, false);
    setActive(timeboontrigger, false);
}

// The last step of an accepted offer, called after the moves or time have been granted. The button
// handlers pass true to put the animations back to idle; the rewarded video passes false.
void GameUIManager::resumeContinue(bool idle) {
    if (wc) wc->resumeAfterContinue();
    if (idle) makeAinmationIdle();
}

// Takes the paid continue: check that an offer is open, check the coins, grant, charge, resume.
// Both early returns come before the grant and the charge, so a refused press changes neither the
// level nor the balance.
void GameUIManager::buyMoreConfirm() {
    playSound("button_click_ok");
    if (!wc || !gm || !wc->isGameOver || gm->gameState != GameState::GameFinalizing) return; // no offer is open
    if (!GameDataManager::canAfford(Constants::buy_movetime_need_coin)) {
        // The offer panel stays open under this notice, and noMoreType is untouched, so the player
        // can still accept or cancel afterwards.
        setActive(NoMoreCoin, true);
        return;
    }
    playSound("coin_use");
    hideContinuePanels();
    // Moves and time are topped up by the amounts the panel's captions promise. Reasons 2 and 3
    // have nothing to top up; clearing the reason to 0 is all that is done for them here.
    switch (wc->noMoreType) {
    case 0: wc->addMoves(5); break;
    case 1: wc->TimeGiven += 10; break;
    case 2:
    case 3: wc->noMoreType = 0; break;
    default: break;
    }
    if (GameDataManager::Instance) GameDataManager::Instance->addCoins(-Constants::buy_movetime_need_coin);
    resumeContinue(true);
}

// Declining closes just the panel that belongs to the current reason, for example timeboontrigger
// for 3, along with the coin notice. The level is then put in its finalizing state before
// noBuyMoves is told, so that call already finds moves blocked and isGameOver set.
void GameUIManager::buyMoreCanel() {
    playSound("button_click_canel");
    if (!wc || !gm) return;
    const int r = wc->noMoreType;
    setActive(r == 2 ? monsterwon : r == 3 ? timeboontrigger : buyMorePanel, false);
    setActive(NoMoreCoin, false);
    gm->canMove = false;
    gm->gameState = GameState::GameFinalizing;
    wc->isGameOver = true;
    wc->noBuyMoves();
}

// The free grant is smaller than the bought one for moves, 3 against 5, and equal for time, 10
// seconds. No coins are checked or taken.
void GameUIManager::VistVideioAddMoves() {
    playSound("coin_use");
    if (!wc || !gm || !wc->isGameOver || gm->gameState != GameState::GameFinalizing) return;
    hideContinuePanels();
    if (wc->noMoreType == 0) {
        wc->addMoves(3);
    } else if (wc->noMoreType == 1) {
        wc->TimeGiven += 10;
    }
    resumeContinue(true);
}

// Ends the offer with the same state changes as buyMoreCanel, but plays no sound and leaves the
// panels as they are.
void GameUIManager::CancelVistVideioAddMoves() {
    if (!wc || !gm) return;
    gm->canMove = false;
    gm->gameState = GameState::GameFinalizing;
    wc->isGameOver = true;
    wc->noBuyMoves();
}

// Goes straight on to the ad step of the lost level, which leads to the lose buttons.
void GameUIManager::CancelVisitVideo() {
    setActive(PanelAds, false);
    showLoseAds();
}

engine::Routine GameUIManager::VisitVideoMovesAdded() {
    for (int i = 0; i < 5; ++i) {
        if (wc) wc->addMoves(1);
        co_await engine::WaitForSeconds(0.3);
    }
    if (moveleftLabel)
        if (engine::SceneObject* marker = moveleftLabel->gameObject()->findChild("bushu")) marker->setActive(false);
}

void GameUIManager::OnVideoAdsShowFailure(const std::string& placement, engine::VideoAdsShowError error,
                                          const std::string& message) {
    engine::Log::info("Error showing Ad Unit " + placement + ": " + engine::name(error) + " - " + message);
    MobileAdsManager* ads = MobileAdsManager::Instance.get();
    if (placement == GameData::videoAdsVideoZoneId) {
        if (ads) ads->_DefaultAdReady = false, ads->LoadVideoAd();
        // The result's buttons waited for this video; without them the
        // player could not leave the level.
        if (isShowWinButton) ShowWinButtonGroup();
        else ShowLoseButtonGroup();
    } else if (placement == GameData::videoAdsRewardedVideoZoneId) {
        // A failed rewarded video grants nothing and touches no panel; the next ad is simply
        // requested.
        if (ads) ads->_RewardAdReady = false, ads->LoadVideoRewardAd();
    }
}

// Serves both placements. The default video ignores how it ended, since the result buttons must
// appear even after a skip, while the rewarded one pays only when watched to the end.
void GameUIManager::OnVideoAdsShowComplete(const std::string& placement, engine::VideoAdsCompletion state) {
    MobileAdsManager* ads = MobileAdsManager::Instance.get();
    if (placement == GameData::videoAdsVideoZoneId) {
        // isShowWinButton was set by showAd just before the video started, and tells which result
        // is waiting for its buttons.
        if (isShowWinButton) ShowWinButtonGroup();
        else ShowLoseButtonGroup();
        if (ads) ads->_DefaultAdReady = false, ads->LoadVideoAd();
        return;
    }
    if (placement != GameData::videoAdsRewardedVideoZoneId) return;
    if (state == engine::VideoAdsCompletion::Completed && wc && gm && wc->isGameOver) {
        hideContinuePanels();
        if (wc->noMoreType == 0) {
            if (moveleftLabel)
                if (engine::SceneObject* marker = moveleftLabel->gameObject()->findChild("bushu")) marker->setActive(true);
            // The routine adds the moves over time, so the level resumes below while they are
            // still arriving.
            startRoutine("VisitVideoMovesAdded");
        } else if (wc->noMoreType == 1) {
            wc->TimeGiven += 10;
        } else {
            wc->noMoreType = 0;
        }
        resumeContinue(false);
    }
    // Reached whether or not the reward was paid, so a skipped video is also replaced by a newly
    // loaded one.
    if (ads) ads->_RewardAdReady = false, ads->LoadVideoRewardAd();
}

} // namespace game

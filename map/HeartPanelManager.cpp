/*
 * Keeps the heart count current while the panel shows, and settles the buy button in one of three
 * ways: close when the hearts are full, trade coins for a full set, or lead on to the coin shop.
 * Showing the panel stops the map's scrolling, and both button handlers switch it on again as they
 * finish.
 */
#include "map/HeartPanelManager.hpp"
#include "platform/io/Prefs.hpp"

#include "map/AdsCalls.hpp"
#include "map/FrontKit.hpp"
#include "map/MapMoveEvent.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Label.hpp"
#include "state/Commondata.hpp"
#include "state/ConfigData.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"

namespace game {

HeartPanelManager::HeartPanelManager() {
    registerMethod("BuyButtonCallBack", [this] { BuyButtonCallBack(); });
    registerMethod("CloseMyself", [this] { CloseMyself(); });
}

void HeartPanelManager::start() { data = front::fetchGlobal(); }

void HeartPanelManager::onEnable() {
    // The count as it is now, every time the panel shows.
    showCount();
    setMapMoves(false);
}

void HeartPanelManager::update() {
    // Looked at every sixth frame, and the label is written only when the count differs from the
    // one last shown.
    if (engine::Time::frameCount() % 6 == 0 && Commondata::HeartNumber != shownHearts_) showCount();
}

void HeartPanelManager::showCount() {
    shownHearts_ = Commondata::HeartNumber;
    if (heart_num) heart_num->setText(std::to_string(shownHearts_));
}

void HeartPanelManager::setMapMoves(bool on) {
    if (GameMap)
        if (auto* moves = GameMap->getComponent<MapMoveEvent>()) moves->setEnabled(on);
}

void HeartPanelManager::BuyButtonCallBack() {
    // Hidden before the choice; only the last branch can bring it back, when there is no shop to
    // open.
    front::show(heartPanel, false);
    GameDataManager* hub = GameDataManager::Instance.get();
    if (Commondata::HeartNumber >= ConfigData::maxLife) {
        // Every heart came back while the panel was open: nothing to buy.
        front::show(shieldPanel, false);
        GameData::isPanelOpen = false;
    } else if (hub && hub->canAfford(ConfigData::buyHeartCoin)) {
        // With 2 hearts and 3500 coins the player ends with 5 hearts and 500 coins. The batch
        // lasts to the end of this branch, so both changes must stay inside it.
        engine::PrefsBatch paid; // the hearts and their price together
        hub->refillHearts();
        if (topHeartLbl) topHeartLbl->setText(std::to_string(ConfigData::maxLife));
        hub->addCoins(-ConfigData::buyHeartCoin);
        front::cancelLivesFullReminder();
        front::show(shieldPanel, false);
        GameData::isPanelOpen = false;
    } else {
        Commondata::isGotoBuyCoin = true;
        // The more-coins page; closing the shop brings the heart panel back.
        if (!shopCoinPanel) shopCoinPanel = front::scenePanel("PanelShop");
        if (!front::openShop(shopCoinPanel, 3)) front::show(heartPanel, true);
    }
    setMapMoves(true);
}

void HeartPanelManager::CloseMyself() {
    front::show(shieldPanel, false);
    // Hides the object this component sits on, whereas buying hides the one in heartPanel.
    gameObject()->setActive(false);
    setMapMoves(true);
}

} // namespace game

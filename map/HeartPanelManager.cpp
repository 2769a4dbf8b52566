#include "map/HeartPanelManager.hpp"
#include "platform/io/Prefs.hpp"

#include "map/AdsCalls.hpp"
#include "map/FrontKit.hpp"
#include "map/MapMoveEvent.hpp"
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
    if (heart_num) heart_num->setText(std::to_string(Commondata::HeartNumber));
    setMapMoves(false);
}

void HeartPanelManager::setMapMoves(bool on) {
    if (GameMap)
        if (auto* moves = GameMap->getComponent<MapMoveEvent>()) moves->setEnabled(on);
}

void HeartPanelManager::BuyButtonCallBack() {
    front::show(heartPanel, false);
    GameDataManager* hub = GameDataManager::Instance.get();
    if (hub && hub->canAfford(ConfigData::buyHeartCoin)) {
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
        if (!front::openShop(shopCoinPanel, 3)) front::show(heartPanel, true);
    }
    setMapMoves(true);
}

void HeartPanelManager::CloseMyself() {
    front::show(shieldPanel, false);
    gameObject()->setActive(false);
    setMapMoves(true);
}

} // namespace game

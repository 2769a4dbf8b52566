/*
 * Runs the lucky wheel's panel and sells its spins, while LuckySpin turns the wheel itself. The
 * spin counter in the prefs sets the price, and LuckySpin::isRotation blocks a new spin and
 * closing until the wheel is still. The coin label trails the purse by what the wheel has won but
 * not yet shown.
 */
#include "map/PanelLucky.hpp"

#include "level/CoinFormat.hpp"
#include "map/DailyKit.hpp"
#include "map/DownPanelManager.hpp"
#include "map/FrontKit.hpp"
#include "map/LuckySpin.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/ui/Label.hpp"
#include "state/AudioPlayer.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"
#include "tutorial/Guidedata.hpp"

namespace game {

PanelLucky::PanelLucky() {
    registerMethod("luckyPanelShow", [this] { luckyPanelShow(); });
    registerMethod("LuckySpinBtn", [this] { LuckySpinBtn(); });
    registerMethod("CLoseLayer", [this] { CLoseLayer(); });
    registerMethod("GiftCard", [this] { GiftCard(); });
    registerMethod("setCoinLabelNumber", [this] { setCoinLabelNumber(); });
}

void PanelLucky::luckyPanelShow() {
    front::play(ap, "button_click");
    gameObject()->setActive(true);
}

// However the panel is shown (its opener or the map's button).
void PanelLucky::onEnable() {
    GameData::isPanelOpen = true;
    setCoinLabelNumber();
    daily::setMapDragging(GameMap, false);
    if (Guidedata::guide_state) Guidedata::guide_state_selectlayer_waiting = true;
}

void PanelLucky::update() {
    // The purse is compared on every sixth frame, so the text is built again just when the amount
    // has changed.
    if (engine::Time::frameCount() % 6 == 0 && Commondata::coin_count != shownCoins_) setCoinLabelNumber();
}

void PanelLucky::LuckySpinBtn() {
    front::play(ap, "button_click");
    if (LuckySpin::isRotation) return;
    LuckySpin::dailyCheck(); // a panel left open over midnight spins for free again
    // Read after dailyCheck, since that may start a new day. The counter holds the spins already
    // bought: 0 gives a free spin, 1 costs 1000 coins, 2 costs 2000.
    const int price = engine::Prefs::getInt("DayIsLucky", 0) * 1000;
    if (!GameDataManager::canAfford(price)) {
        if (!PanelShop) PanelShop = front::scenePanel("PanelShop");
        front::openShop(PanelShop, 3);
        return;
    }
    // The price, the spin it buys and the prize it wins are stored together
    // or not at all.
    engine::PrefsBatch paid;
    if (price) daily::addCoins(-price);
    engine::Prefs::setInt("DayIsLucky", engine::Prefs::getInt("DayIsLucky", 0) + 1);
    engine::Log::info("LuckyDay" + DownPanelManager::longDateToday());
    engine::Prefs::setString("LuckyDay", LuckySpin::spinDay());
    LuckySpin::buySpin();
    setCoinLabelNumber();
}

// Ignored while the wheel turns; otherwise it undoes what onEnable did to the open-panel flag and
// the map's dragging.
void PanelLucky::CLoseLayer() {
    if (LuckySpin::isRotation) return;
    GameData::isPanelOpen = false;
    gameObject()->setActive(false);
    daily::setMapDragging(GameMap, true);
    front::play(ap, "button_click");
    if (downManage) downManage->setLuckySpinLblText();
}

void PanelLucky::GiftCard() {
    if (!LuckySpin::isRotation && GameData::Sound_state) front::play(ap, "button_click");
}

std::vector<std::pair<engine::Label*, std::string>> PanelLucky::openingTexts() const {
    if (!coinLbl) return {};
    return {{coinLbl.get(), formatCoins(Commondata::coin_count)}};
}

// shownCoins_ keeps the full purse, not the number on the label: with 5000 coins of which 500 are
// still to be shown, it holds 5000 and the label reads 4500. The wheel stopping does not change
// the purse, so update won't notice it; this method has to be called then.
void PanelLucky::setCoinLabelNumber() {
    shownCoins_ = Commondata::coin_count;
    // A prize's coins show when the wheel stops on it.
    if (coinLbl) coinLbl->setText(formatCoins(shownCoins_ - LuckySpin::coinsNotYetShown()));
}

} // namespace game

#pragma once
// The booster shop panel ("PanelShop" under a scene's "UI Root"): a packages
// tab, a boosters tab and the more-coins panel. Any scene can carry it (see
// content/scenes/BoosterShop.hpp for building and opening it).
//
// Every offer pays exactly the boosters it lists and costs exactly its price;
// with fewer coins than the price nothing is bought and the more-coins panel
// opens instead, so the coins never go below 0. The coin packs of the
// more-coins panel sell nothing in this version: they only click.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace engine {
class Label;
}

namespace game {

class AudioPlayer;

// One offer of the shop: its button, price and the boosters it pays.
struct ShopOffer {
    const char* button;
    int price;
    int one, nine, h, v, ref; // one cell, 3 by 3, row, column, refresh
};

class LevelShopManager : public engine::Component {
public:
    static constexpr int tag_package = 1, tag_booster = 2, tag_coins = 3;
    static constexpr float arrowY = 214;
    // The packages first, then the boosters in pairs (one cell, 3 by 3, row, column, refresh).
    static const std::array<ShopOffer, 13>& offers();
    static const ShopOffer* offer(const std::string& button);

    engine::Ref<AudioPlayer> audioPlayer;
    engine::Ref<engine::SceneObject> panel_package, panel_booster, panel_coins, panel_coins1, heartPanel;
    engine::Ref<engine::SceneObject> button_package, button_booster, button_coins;
    engine::Ref<engine::SceneObject> jian_tou; // the arrow under the selected tab
    engine::Vec3 past_btn_position{-156, arrowY, 0}; // the arrow's last target
    std::string effect_button;                 // template of the tab's sparkle
    std::vector<engine::Ref<engine::SceneObject>> onScreenParticles;
    std::vector<std::string> ParticleExamples;
    engine::Ref<engine::Label> coinNum;        // "x" and the coins

    void awake() override;
    void start() override;

    void ShopShow();
    void ShopHide();
    void ButtonPackge() { ChangePanelAndButton(tag_package); }
    void ButtonBooster() { ChangePanelAndButton(tag_booster); }
    void ButtonCoins() { ChangePanelAndButton(tag_coins); }
    void closeMoCoinsPanel();
    void ChangePanelAndButton(int tag);
    // Buys the offer of that button; whether it did.
    bool buy(const std::string& button);
    void coinPack();

    void initEffect();
    void createEffect(int var, engine::Vec3 effect_pos);
    engine::Routine CheckForDeletedParticles();

    // The texts its showing sets, as the purse stands now: made ahead, the show shapes none.
    std::vector<std::pair<engine::Label*, std::string>> openingTexts() const;

private:
    void click();
    void refreshCoins();
};

} // namespace game

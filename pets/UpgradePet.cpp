/*
 * Opens and closes upgrade panels and sells pet levels. UpgradePet finds its panel by
 * current_click_pet_ID, whereas UpgradePetCostCoin prices and raises the pet in
 * current_show_pet_id. setPetGradeInfo is the shared refresh: it runs on start, on enable, and
 * before and after each purchase, so the fields OnclickUpgrade tests are fresh.
 */
#include "pets/UpgradePet.hpp"
#include "platform/io/Prefs.hpp"

#include "pets/LateBuild.hpp"
#include "pets/PetCoinShop.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Label.hpp"
#include "state/AudioPlayer.hpp"
#include "state/GameDataManager.hpp"
#include "state/PetGameData.hpp"

namespace game {

UpgradePet::UpgradePet() {
    registerMethod("UpgradeButton", std::function<void()>([this] { UpgradeButton(); }));
    registerMethod("ColseUpgradeButton", std::function<void()>([this] { ColseUpgradeButton(); }));
}

engine::SceneObject* UpgradePet::panelOfChosen(bool build) {
    const int pet = PetGameData::current_click_pet_ID;
    // Guards the array index below, as upgradePanels has one slot per pet.
    if (!PetGameData::isPet(pet)) return nullptr;
    engine::Ref<engine::SceneObject>& panel = upgradePanels[size_t(pet)];
    // Closing passes build as false, so a panel is never built merely to be hidden.
    if (!panel && build && buildPanel && !panel.isGone()) panel = buildLate([&] { return buildPanel(pet); });
    return panel.get();
}

void UpgradePet::UpgradeButton() {
    if (ap)
        if (auto* click = ap->entry("button_click")) click->play();
    if (engine::SceneObject* panel = panelOfChosen(true)) panel->setActive(true);
}

void UpgradePet::ColseUpgradeButton() {
    if (engine::SceneObject* panel = panelOfChosen(false)) panel->setActive(false);
}

UpgradePetCostCoin::UpgradePetCostCoin() {
    registerMethod("OnclickUpgrade", std::function<void()>([this] { OnclickUpgrade(); }));
}

void UpgradePetCostCoin::start() {
    shopPanel = findCoinShop();
    setPetGradeInfo();
}

void UpgradePetCostCoin::onEnable() {
    // Before start() has run there is nothing to refresh, because start() does the first fill
    // itself.
    if (hasStarted()) setPetGradeInfo();
}

void UpgradePetCostCoin::setPetGradeInfo() {
    PetLv = PetGameData::petLevel(PetGameData::current_show_pet_id);
    const bool max = PetLv > 9;
    if (UpgradeButton) UpgradeButton->setActive(!max && PetLv > 0);
    if (MaxLabel) MaxLabel->setActive(max);
    // At level 10 or 0 the label and UpgradePetNeedMoney keep their earlier values, so callers
    // must test PetLv before using the price.
    if (max || PetLv < 1) return;
    UpgradePetNeedMoney = PetGameData::upgradePrice(PetLv);
    // A negative price means the level cannot be bought: the label shows a dash and OnclickUpgrade
    // returns without charging.
    if (auto* l = getComponent<engine::Label>()) l->setText(UpgradePetNeedMoney < 0 ? "-" : std::to_string(UpgradePetNeedMoney));
}

void UpgradePetCostCoin::OnclickUpgrade() {
    // What the press pays for is what is stored now, not what the label showed.
    setPetGradeInfo();
    if (PetLv > 9 || PetLv < 1 || UpgradePetNeedMoney < 0) return;
    GameDataManager* hub = GameDataManager::Instance.get();
    if (!hub) return;
    hub->addCoins(0);
    if (!hub->canAfford(UpgradePetNeedMoney)) {
        openCoinShop(shopPanel.get());
    } else {
        // Lives until the end of this block, so both the payment and ChangePetLevel must stay
        // inside it to be stored together.
        engine::PrefsBatch paid; // the price and the level it buys together
        hub->addCoins(-UpgradePetNeedMoney);
        if (UpgradeEffect) {
            // The copy goes under the template's own parent and is activated explicitly, leaving
            // the template as it was.
            engine::SceneObject* fx = engine::Engine::get().instantiate(UpgradeEffect.get(), UpgradeEffect->parent());
            if (fx) fx->setActive(true);
        }
        hub->ChangePetLevel(PetGameData::current_show_pet_id);
    }
    // Shows the result of the purchase: going from 8 to 9 brings up the next price, going from 9
    // to 10 swaps the button for the maximum mark.
    setPetGradeInfo();
}

} // namespace game

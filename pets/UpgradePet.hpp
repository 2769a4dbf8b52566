#pragma once
// The pet's upgrade: UpgradePet opens and closes the chosen pet's upgrade
// panel; UpgradePetCostCoin shows the price of the next level and spends it.
//
// The price and the level are read again at every press, so a level that
// rose by another way (a draw, a level reward) is never paid for twice; at
// level 10 the button gives way to the maximum mark. Too few coins open the
// shop on its more-coins page and change nothing.
#include <array>
#include <functional>

#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"

namespace game {

class AudioPlayer;

class UpgradePet : public engine::Component {
public:
    // A pet's panel, once it has been opened (or built up front).
    std::array<engine::Ref<engine::SceneObject>, 11> upgradePanels{};
    engine::Ref<AudioPlayer> ap;
    // Builds a pet's panel, hidden, the first time it is opened: eleven of
    // them up front would cost the scene's load frame more than the press.
    std::function<engine::SceneObject*(int pet)> buildPanel;

    UpgradePet();
    void UpgradeButton();
    void ColseUpgradeButton();

private:
    engine::SceneObject* panelOfChosen(bool build);
};

class UpgradePetCostCoin : public engine::Component {
public:
    int PetLv = 0;
    int UpgradePetNeedMoney = 0;
    engine::Ref<engine::SceneObject> UpgradeEffect; // a template object, copied at each upgrade
    engine::Ref<engine::SceneObject> UpgradeButton, MaxLabel;
    engine::Ref<engine::SceneObject> shopPanel;

    UpgradePetCostCoin();
    void start() override;
    void onEnable() override;
    void setPetGradeInfo();
    void OnclickUpgrade();
};

} // namespace game

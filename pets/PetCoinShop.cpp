/*
 * Finds the shop panel by a fixed path and opens it on one page; the opener accepts the null that
 * a failed search returns.
 */
#include "pets/PetCoinShop.hpp"

#include "boosters/LevelShopManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace game {

engine::SceneObject* findCoinShop() {
    engine::SceneObject* root = engine::Engine::get().find("UI Root");
    // A missing root and a missing panel end in the same null and the same warning.
    engine::SceneObject* shop = root ? root->findChild("PanelShop") : nullptr;
    if (!shop) engine::Log::warning("Pet screens: this scene has no shop panel \"UI Root/PanelShop\"");
    return shop;
}

void openCoinShop(engine::SceneObject* shopPanel) {
    if (!shopPanel) return;
    shopPanel->setActive(true);
    if (auto* shop = shopPanel->getComponent<LevelShopManager>()) shop->ChangePanelAndButton(3);
}

} // namespace game

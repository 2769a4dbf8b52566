#pragma once
// The booster shop as a panel any scene can carry: "PanelShop" under the
// scene's "UI Root", with its LevelShopManager.
namespace engine {
class SceneObject;
}

namespace game {
class LevelShopManager;
}

namespace content {

// Builds the shop under `uiRoot`, hidden, unless the root already has one;
// returns its panel object. Screens that open it for want of coins show this
// object and call ChangePanelAndButton(3) on its LevelShopManager.
engine::SceneObject* buildBoosterShop(engine::SceneObject* uiRoot);

// Makes ahead, hidden, what the shop's first showing of each tab makes, a
// share a call: a tab's prices laid out, with their coins set beside them
// (the packages first), then the copies its pictures are drawn from at
// their sizes (the more-coins panel's too); false once nothing is left to do.
bool layOutBoosterShopAhead(engine::SceneObject* shop);

// Opens the shop over the current scene on tab `tag` (1 packages, 2 boosters,
// 3 the more-coins panel over the packages), building it (and a "UI Root")
// first when the scene has none.
game::LevelShopManager* openBoosterShop(int tag = 1);

} // namespace content

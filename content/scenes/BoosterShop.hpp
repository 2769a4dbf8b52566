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

// Lays out ahead, hidden, what a tab of the shop lays out when it first
// shows (its prices, with their coins set beside them): one tab a call, the
// packages first; false when nothing was left to do.
bool layOutBoosterShopAhead(engine::SceneObject* shop);

// Opens the shop over the current scene on tab `tag` (1 packages, 2 boosters,
// 3 the more-coins panel over the packages), building it (and a "UI Root")
// first when the scene has none.
game::LevelShopManager* openBoosterShop(int tag = 1);

} // namespace content

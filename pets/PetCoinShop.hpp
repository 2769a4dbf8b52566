#pragma once
// The pet screens send the player to the shop's more-coins page when coins
// are short: the shop "PanelShop" under the scene's "UI Root".
namespace engine {
class SceneObject;
}

namespace game {

// The scene's shop panel, or null (logged) when the scene has none.
engine::SceneObject* findCoinShop();
// Shows the shop on its more-coins page.
void openCoinShop(engine::SceneObject* shopPanel);

} // namespace game

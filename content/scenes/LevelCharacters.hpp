#pragma once
// The level's characters and the boss: the girl and the bear templates with
// their looks, the bear's hit and attack effects, the boss figure with its
// blood bar, and the boss's hit effect.
namespace engine {
class Engine;
class SceneObject;
} // namespace engine

namespace game {
class GameUIManager;
class WinningConditions;
} // namespace game

namespace content {

void registerCharacterTemplates(engine::Engine& e);
// Names the templates on the level's goal model and HUD; the attack effect's
// original lies hidden under `flyUps`.
void dressLevelCharacters(game::WinningConditions& wc, game::GameUIManager& gum, engine::SceneObject* flyUps);

} // namespace content

#pragma once
// The boosters of a level scene: the booster object (PropertyBoom and
// PropertyControl) with the drag icon, the hammer, the row and column
// figures and the templates of the markers, the trail and the effects; the
// count badges on the five buttons of the HUD's bottom bar; and the booster
// reward panel.
namespace engine {
class SceneObject;
}

namespace game {
class GameManager;
class GameUIManager;
} // namespace game

namespace content {

// The HUD's bottom bar holds the five buttons, named after their boosters.
void buildBoosters(engine::SceneObject* board, engine::SceneObject* bottomBar, game::GameManager& gm,
                   game::GameUIManager& gum);

// The reward panel of levels 5, 12, 18 and 25 under `dialogs`, set as the HUD's Panelrew.
void buildBoosterReward(engine::SceneObject* dialogs, engine::SceneObject* bottomBar, game::GameUIManager& gum);

} // namespace content

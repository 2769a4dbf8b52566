#pragma once
// The dialogs of the level map (and the heart shop the menu shares):
// the play panel "PanelPlay", the heart panel "PanelHeart" with its shield
// "ShieldPanel", the rate panel "RatePanel" and the tap effect "click".
namespace engine {
class SceneObject;
}

namespace game {
class AudioPlayer;
class PanelManager;
} // namespace game

namespace content::front {

// Returns the panel's root; `controller` takes the close and buy buttons
// (null: the panel closes itself).
engine::SceneObject* buildHeartPanel(engine::SceneObject* ui, engine::SceneObject* controller, engine::SceneObject* gameMap);
engine::SceneObject* buildPlayPanel(engine::SceneObject* ui, game::AudioPlayer* audio);
engine::SceneObject* buildRatePanel(engine::SceneObject* ui, engine::SceneObject* controller);
void buildTapEffect(engine::SceneObject* ui);

} // namespace content::front

#pragma once
// The map's missions panel, built hidden under "UI Root":
//   UI Root/PanelCookie/List/Cards/Card<0..6>/time, ButtonReward, level, DuiGou
//   UI Root/PanelCookie/List/Cards/Cover<0..6>/daoju 1/Buy, daoju 2
//   UI Root/PanelCookie/Close
namespace engine {
class SceneObject;
}

namespace content {

engine::SceneObject* buildMissionsPanel(engine::SceneObject* uiRoot);

} // namespace content

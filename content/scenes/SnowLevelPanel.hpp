#pragma once
// The snow level panel, built hidden under "UI Root":
//   UI Root/PanelSnow/Grid/Buttons/<level>   the level buttons (Label, snow1, snow2)
//   UI Root/PanelSnow/di<page>               the page dots
//   UI Root/PanelSnow/Stars/num, Close
// with its shield "UI Root/SnowShield" behind it.
namespace engine {
class SceneObject;
}

namespace content {

engine::SceneObject* buildSnowLevelPanel(engine::SceneObject* uiRoot);

} // namespace content

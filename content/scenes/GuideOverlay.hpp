#pragma once
// The in-level tutorial's scene parts: the overlays over the board and the
// HUD, the hand, the text bubbles and the next button, with the GuideManager
// on the board object.
namespace engine {
class SceneObject;
}

namespace content {

void buildGuideOverlay(engine::SceneObject* boardObject, engine::SceneObject* uiRoot);

} // namespace content

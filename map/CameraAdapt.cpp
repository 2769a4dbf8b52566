/*
 * Fits the UI camera with integer arithmetic: a 480 by 800 screen gives 800 * 15 / 480 = 25.
 */
#include "map/CameraAdapt.hpp"

#include "platform/render/Camera.hpp"
#include "platform/ui/Screen.hpp"

namespace game {

void CameraAdapt::awake() {
    if (uiCamera) uiCamera->setOrthographicSize(float(orthoSizeFor(engine::Screen::width(), engine::Screen::height())));
}

} // namespace game

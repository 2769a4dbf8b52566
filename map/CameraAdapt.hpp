#pragma once
// Sets the UI camera's orthographic size from the screen's aspect ratio,
// once at creation.
#include "platform/core/Component.hpp"

namespace engine {
class Camera;
}

namespace game {

class CameraAdapt : public engine::Component {
public:
    engine::Ref<engine::Camera> uiCamera;
    void awake() override;
    static int orthoSizeFor(int screenWidth, int screenHeight) { return screenWidth > 0 ? screenHeight * 15 / screenWidth : 0; }
};

} // namespace game

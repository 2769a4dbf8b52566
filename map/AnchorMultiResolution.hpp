#pragma once
// Pins its object to an edge, a corner or the centre of the main camera's
// view, at pixel insets from it, when the scene starts and again whenever
// the screen changes shape.
#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace game {

class AnchorMultiResolution : public engine::Component {
public:
    enum class ScreenAnchor { TopLeft, TopCenter, TopRight, CenterLeft, Center, CenterRight, BottomLeft, BottomCenter, BottomRight };

    float screenY = 0, screenX = 0;
    float orthoSize = 1;
    engine::Ref<engine::SceneObject> mainCamera;
    float pixelInsetX = 0, pixelInsetY = 0;
    float privInsetX = 0, privInsetY = 0;
    float pixelFactor = 1;
    ScreenAnchor anchor = ScreenAnchor::Center;
    float xTransform = 0, yTransform = 0;

    void start() override { setAnchor(); }
    void update() override;
    void setAnchor();
    // The offset from the camera for a screen of that size.
    static engine::Vec2 placement(ScreenAnchor anchor, float screenX, float screenY, float orthoSize, float insetX, float insetY);

private:
    uint64_t fittedShape_ = 0;
};

} // namespace game

#pragma once
// Fitting the 480 x 800 layout to the real screen and its safe area. Each
// component acts once when its scene starts; the pure formulas are exposed
// for the components and their tests.
//
//   AnchorMultiResolution  pins its object to an edge, corner or the centre of the main camera's view
//   CameraAdapt            the UI camera's orthographic size from the aspect ratio
//   CameraAdjust           grows a background so it covers a screen of another aspect
//   UIPosition             puts a container at the top edge of the safe area
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace engine {
class Camera;
}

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
    void setAnchor();
    // The offset from the camera for a screen of that size.
    static engine::Vec2 placement(ScreenAnchor anchor, float screenX, float screenY, float orthoSize, float insetX, float insetY);
};

class CameraAdapt : public engine::Component {
public:
    engine::Ref<engine::Camera> uiCamera;
    void awake() override;
    static int orthoSizeFor(int screenWidth, int screenHeight) { return screenWidth > 0 ? screenHeight * 15 / screenWidth : 0; }
};

class CameraAdjust : public engine::Component {
public:
    float width = 480, height = 800;
    float rate1 = 0, rate2 = 0;
    bool IsSetBg = false;
    engine::Ref<engine::SceneObject> BgTrans;
    engine::Vec3 BgScale{1, 1, 1};
    void start() override;
    static float coverFactor(float refW, float refH, float screenW, float screenH);
};

class UIPosition : public engine::Component {
public:
    enum class UIType { Widgets, Canvas };
    UIType CurrentUIType = UIType::Widgets;
    float UIWidth = 480;
    engine::Vec3 Offset{};
    engine::Ref<engine::SceneObject> ContainerWidgets;
    void start() override { SetWidgets(); }
    void SetWidgets();
    // The container's height: half the UI height less what lies outside the safe area.
    static float topOf(float screenW, float screenH, float safeH, float uiWidth, float offsetY);
};

} // namespace game

#pragma once
// Puts a container at the top edge of the safe area (the screen less its
// notch and system bars), when the scene starts and again whenever the screen
// changes shape.
#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace game {

class UIPosition : public engine::Component {
public:
    enum class UIType { Widgets, Canvas };
    UIType CurrentUIType = UIType::Widgets;
    float UIWidth = 480;
    engine::Vec3 Offset{};
    engine::Ref<engine::SceneObject> ContainerWidgets;
    void start() override { SetWidgets(); }
    void update() override;
    void SetWidgets();
    // The container's height: half the UI height less what lies outside the safe area.
    static float topOf(float screenW, float screenH, float safeH, float uiWidth, float offsetY);

private:
    uint64_t fittedShape_ = 0;
};

} // namespace game

#pragma once
// The camera of the 3D level map in depth: it starts at the newest unlocked
// level (as far before it as the camera stood before level "1"), and while
// the pointer is held over no widget it slides one unit in depth per pixel
// of vertical pointer motion, between the depths of startTransform and
// endTransform.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace game {

class ButtonClickScript : public engine::Component {
public:
    engine::Vec3 down{};
    float previousStep = 0;
    engine::Ref<engine::SceneObject> myCamera;
    int current_level = 0;
    engine::Ref<engine::SceneObject> current_level_go;
    engine::Ref<engine::SceneObject> CameraPos;
    engine::Vec3 Current_Level_v3{};
    float cameraToLevelGap = 0;
    engine::Ref<engine::SceneObject> startTransform, endTransform;
    // The parent of the level objects "1" .. "100".
    engine::Ref<engine::SceneObject> levels;

    void start() override;
    void update() override;
    static bool IsMouseOverUI();

private:
    bool held_ = false;
};

} // namespace game

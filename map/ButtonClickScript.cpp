/*
 * Moves the map camera along z only. start() measures the gap between the camera and level "1" and
 * applies the same gap to the newest level's object. update() then adds the pointer's vertical
 * motion frame by frame, with held_, down and previousStep carrying the drag from one frame to the
 * next.
 */
#include "map/ButtonClickScript.hpp"

#include <algorithm>
#include <string>

#include "map/BendRaycast.hpp"
#include "map/FrontKit.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/Input.hpp"
#include "state/GameData.hpp"
#include "state/GlobalDataItem.hpp"

namespace game {

bool ButtonClickScript::IsMouseOverUI() { return BendRaycast::IsMouseOverUI(); }

void ButtonClickScript::start() {
    CameraPos = gameObject();
    const std::unique_ptr<GlobalDataItem> data = front::fetchGlobal();
    const int newest = data ? data->level_num + 1 : 1;
    current_level = newest - 1;
    engine::SceneObject* first = levels ? levels->findChild("1") : nullptr;
    engine::Vec3 p = transform().position();
    // With the camera at -10 and level "1" at 0 the gap is -10, so a newest level at depth 40 puts
    // the camera at 30.
    if (first) cameraToLevelGap = p.z - first->transform().position().z;
    // Past the last level the newest is level 101, which has no object: the camera stays by the last.
    current_level_go = levels ? levels->findChild(std::to_string(newest)) : nullptr;
    if (!current_level_go && levels) current_level_go = levels->findChild(std::to_string(newest - 1));
    if (current_level_go) p.z = current_level_go->transform().position().z + cameraToLevelGap;
    transform().setPosition(p);
    Current_Level_v3 = p;
}

void ButtonClickScript::update() {
    using engine::Input;
    if (!Input::getMouseButton(0) || GameData::isPanelOpen || IsMouseOverUI()) {
        held_ = false;
        return;
    }
    const engine::Vec2 pointer = Input::mousePosition();
    // A drag can also begin without a fresh press, for instance when the pointer leaves a widget
    // while held. Taking the origin anew keeps the camera from jumping by the distance covered
    // meanwhile.
    if (!held_ || Input::getMouseButtonDown(0)) {
        held_ = true;
        down = {pointer.x, pointer.y, 0};
        previousStep = 0;
    }
    const float step = pointer.y - down.y;
    // Returning here leaves down.y alone, so the skipped motion is part of the next step: from 0,
    // pointer heights 5, 10 and 15 move the camera by 5, nothing, then 10.
    if (step == previousStep) return;
    engine::Vec3 p = transform().position();
    p.z += step;
    // Each limit applies only if its object is set.
    if (startTransform) p.z = std::max(p.z, startTransform->transform().position().z);
    if (endTransform) p.z = std::min(p.z, endTransform->transform().position().z);
    transform().setPosition(p);
    previousStep = step;
    down.y = pointer.y;
}

} // namespace game

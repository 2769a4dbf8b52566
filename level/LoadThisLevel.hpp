#pragma once
// A world object (with a 2D collider) that opens a scene when clicked.
#include <string>

#include "platform/core/Component.hpp"
#include "platform/input/PointerEvents.hpp"

namespace game {

class LoadThisLevel : public engine::Cloneable<LoadThisLevel>, public engine::IPointerHandler {
public:
    std::string sceneName = "SceneNameHere";

    void onPointerClick(const engine::PointerEventData&) override;
    // False (and an error in the log) when no scene has that name.
    bool load();
};

} // namespace game

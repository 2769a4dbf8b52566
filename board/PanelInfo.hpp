#pragma once
// One panel layer of a cell: a kind with a durability and the objects that show it.
#include "platform/core/Object.hpp"
#include "platform/core/SceneObject.hpp"

namespace game {

class PanelDefinition;

class PanelInfo {
public:
    PanelDefinition* pnd = nullptr;
    // A hit or splash that leaves the top layer at 0 or below removes it.
    int durability = 0;
    engine::Ref<engine::SceneObject> backPanel;
    engine::Ref<engine::SceneObject> frontPanel;
};

} // namespace game

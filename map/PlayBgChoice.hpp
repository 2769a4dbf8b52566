#pragma once
// A background that shows the child alone while no pet is chosen, and the
// child with the pets once one is; set when the scene starts (the other
// picture stays as the scene made it).
#include "platform/core/Component.hpp"

namespace game {

class PlayBgChoice : public engine::Component {
public:
    engine::Ref<engine::SceneObject> ChildAndPets, Child;

    void start() override;
};

} // namespace game

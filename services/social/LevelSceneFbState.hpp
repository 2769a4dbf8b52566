#pragma once
// Holds the level scene's connect button and friends panel; no behaviour.
#include "platform/core/Component.hpp"

namespace game {

class LevelSceneFbState : public engine::Component {
public:
    engine::Ref<engine::SceneObject> FbConnect;
    engine::Ref<engine::SceneObject> Friends;
};

} // namespace game

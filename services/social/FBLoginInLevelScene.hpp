#pragma once
// The social corner of a level scene: it only holds its two panels.
#include "platform/core/Component.hpp"

namespace game {

class FBLoginInLevelScene : public engine::Component {
public:
    engine::Ref<engine::SceneObject> FriendsPanel;
    engine::Ref<engine::SceneObject> FBLoginPanel;
    void FBConnection() {}
    void OnInitComplete() {}
    void OnHideGame(bool isGameShown) {}
};

} // namespace game

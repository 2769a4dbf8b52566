#pragma once
// The friends column: before its first frame, one row per friend of the
// friend list (the player excepted) with name and picture, from y = 250 down
// in steps of 100 (a skipped entry keeps its step).
#include "platform/core/Component.hpp"

namespace game {

class GetFbFriends : public engine::Component {
public:
    engine::Ref<engine::SceneObject> FriendPerfab;
    void start() override { InitFriendsPanel(); }
    void InitFriendsPanel();
};

} // namespace game

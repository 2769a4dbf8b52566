#pragma once
// The friends column: one row per friend of the friend list (the player
// excepted) with name and picture, from y = 250 down in steps of 100 (a
// skipped entry keeps its step). It is built before its first frame from the
// list and pictures present then; when they have not come yet (the page
// opened at the login, whose friends are still on their way) it is built
// once the list comes, with the pictures when they follow within
// kPictureWait seconds.
#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"

namespace game {

class GetFbFriends : public engine::Component {
public:
    static constexpr float kPictureWait = 2;
    engine::Ref<engine::SceneObject> FriendPrefab;
    void start() override;
    void InitFriendsPanel();

private:
    engine::Routine WaitForFriends();
};

} // namespace game

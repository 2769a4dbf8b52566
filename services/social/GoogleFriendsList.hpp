#pragma once
// The list of the signed-in player's friends on the game-services panel: one
// row per friend (children "name", "Number", "Icon") under a grid.
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/Subscription.hpp"
#include "platform/ui/Label.hpp"

namespace game {

class GoogleFriendsList : public engine::Component {
public:
    engine::Ref<engine::SceneObject> friendPre;     // the row template (kept hidden)
    engine::Ref<engine::SceneObject> friendsParent; // carries the grid that lays the rows out
    engine::Ref<engine::Label> friendNumber;
    std::vector<engine::PlayerProfile> friends;
    std::vector<std::string> FriendsList;
    int num = 3;
    // Friends are other people: their names reach the log only when a
    // developer turns this on.
    static inline bool logFriendNames = false;

    GoogleFriendsList();
    void start() override;
    void onEnable() override;

    // Builds the rows from `friends` (the rows of an earlier list go).
    void OnFriendListLoaded();
    // Adds rows without the service, one more on each call.
    void OnFriendListLoadedTest();

private:
    void loadQuietly();
    engine::SceneObject* addRow();
    engine::Subscription loadSub_;
};

} // namespace game

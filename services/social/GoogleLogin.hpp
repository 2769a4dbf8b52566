#pragma once
// The game-services panels: the sign-in offer and, once signed in, the panel
// with the friends list and the buttons for the service's achievement and
// leaderboard screens.
#include "platform/core/Component.hpp"
#include "platform/services/Subscription.hpp"

namespace game {

class GoogleFriendsList;

class GoogleLogin : public engine::Component {
public:
    engine::Ref<engine::SceneObject> LoginPanel;
    engine::Ref<engine::SceneObject> GameCenterPanel;
    engine::Ref<GoogleFriendsList> friendList;
    bool isAuthenticating = false;

    GoogleLogin();

    bool Authenticated() const;
    void buttonClicked();
    void Login();
    void closeGoogleLoginPanel();
    void closeGooglePanel();
    void ShowGoogleLoaderBoards();
    void ShowGoogleAchevement();
    void Authenticate();
    void LoadFriend();

private:
    engine::Subscription authSub_, friendsSub_;
};

} // namespace game

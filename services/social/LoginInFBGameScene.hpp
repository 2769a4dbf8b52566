#pragma once
// The login button: every click asks the wrapper to start the social client
// (the login screen then asks for the login); the first click ever pays 1800
// coins once ("first_login_fb"), whether or not a login follows. The first
// confirmed login pays the hub's own 1800 ("FirstLoginFb").
#include "platform/core/Component.hpp"

namespace game {

class LoginInFBGameScene : public engine::Component {
public:
    static constexpr int kFirstClickCoins = 1800;
    LoginInFBGameScene();
    void ClickFb();
};

} // namespace game

#pragma once
// Waits for the social client to be ready (the wrapper's initFacebook) and
// then asks for the login; the hub hears the answer.
#include "platform/core/Component.hpp"

namespace game {

class FBLoginInGameScene : public engine::Component {
public:
    void onEnable() override;
    void onDisable() override;
    void FBConnection() {}
    void OnInitComplete();
    void OnHideGame(bool isGameShown) {}
};

} // namespace game

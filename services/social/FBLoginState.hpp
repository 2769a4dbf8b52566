#pragma once
// Before its first frame: a player who counts as logged in ("haveSession" 1)
// gets the social client started again (the login screen, when there is
// one, then renews the login).
#include "platform/core/Component.hpp"
#include "platform/ui/Button.hpp"

namespace game {

class FBLoginState : public engine::Component {
public:
    engine::Ref<engine::Button> FBSprite;
    void start() override;
};

} // namespace game

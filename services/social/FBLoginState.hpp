#pragma once
// Before its first frame: a player who counts as logged in ("haveSession" 1)
// gets the social client started again, and a session the client no longer
// holds (a new run) is renewed through a login the client must confirm; a
// refused renewal logs the player out.
#include "platform/core/Component.hpp"
#include "platform/ui/Button.hpp"

namespace game {

class FBLoginState : public engine::Component {
public:
    engine::Ref<engine::Button> FBSprite;
    void start() override;
};

} // namespace game

#pragma once
// The map's social page: the login offer while the player is signed out,
// the friends (ranked row and column), share and logout while signed in. It
// follows "haveSession" every frame, as the menus poll their state, so a
// login answered later or a logout shows at once. The map's Escape closes
// it ("CLoseLayer").
#include "platform/core/Component.hpp"

namespace game {

class SocialPanel : public engine::Component {
public:
    engine::Ref<engine::SceneObject> loginPanel;
    engine::Ref<engine::SceneObject> friendsPanel;

    SocialPanel();
    void update() override;
    void CLoseLayer();
};

} // namespace game

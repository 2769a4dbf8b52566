#pragma once
// The logout dialog: LogOutFB shows it, LogOutNot hides it, LogOutOk signs
// the player out ("haveSession" 0) and gives the social button its
// signed-out picture "f".
#include "platform/core/Component.hpp"
#include "platform/ui/Button.hpp"

namespace game {

class FBManager : public engine::Component {
public:
    engine::Ref<engine::SceneObject> FbLogoutPanel;
    engine::Ref<engine::Button> FBSprite;

    FBManager();
    void ClickFB() {}
    void LogInFB() {}
    void LogOutFB();
    void LogOutOk();
    void LogOutNot();
};

} // namespace game

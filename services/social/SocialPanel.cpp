/*
 * Shows one of two child panels according to a stored flag read each frame, and closes the whole
 * page through a method registered by name.
 */
#include "services/social/SocialPanel.hpp"

#include "platform/io/Prefs.hpp"
#include "state/GameData.hpp"

namespace game {

SocialPanel::SocialPanel() { registerMethod("CLoseLayer", std::function<void()>([this] { CLoseLayer(); })); }

void SocialPanel::update() {
    const bool signedIn = engine::Prefs::getInt("haveSession", 0) == 1;
    // The login panel must be the opposite of signedIn, so equal values mean it is wrong;
    // setActive runs only on such a mismatch, not every frame.
    if (loginPanel && loginPanel->activeSelf() == signedIn) loginPanel->setActive(!signedIn);
    if (friendsPanel && friendsPanel->activeSelf() != signedIn) friendsPanel->setActive(signedIn);
}

void SocialPanel::CLoseLayer() {
    GameData::isPanelOpen = false;
    gameObject()->setActive(false);
}

} // namespace game

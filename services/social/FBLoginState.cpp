#include "services/social/FBLoginState.hpp"

#include "platform/io/Prefs.hpp"
#include "platform/services/Services.hpp"
#include "services/social/FacebookMainWrapper.hpp"

namespace game {

void FBLoginState::start() {
    if (engine::Prefs::getInt("haveSession", 0) != 1) return;
    FacebookMainWrapper* wrapper = FacebookMainWrapper::instance.get();
    if (!wrapper) return;
    wrapper->initFacebook();
    // A session kept from an earlier run is renewed: the client must confirm
    // it again, or the player counts as logged out.
    if (!engine::Services::social().isLoggedIn()) wrapper->CallFBLogin();
}

} // namespace game

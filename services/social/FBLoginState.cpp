#include "services/social/FBLoginState.hpp"

#include "platform/io/Prefs.hpp"
#include "services/social/FacebookMainWrapper.hpp"

namespace game {

void FBLoginState::start() {
    if (engine::Prefs::getInt("haveSession", 0) != 1) return;
    if (FacebookMainWrapper* wrapper = FacebookMainWrapper::instance.get()) wrapper->initFacebook();
}

} // namespace game

/*
 * Registers a routine by name and runs it from start(); it waits one second, changes nothing and
 * ends.
 */
#include "services/social/MyProfilePicture.hpp"

namespace game {

namespace {
engine::Routine updateMyProfilePic() { co_await engine::WaitForSeconds(1); }
} // namespace

MyProfilePicture::MyProfilePicture() {
    registerRoutine("UpdateMyProfilePic", [](const std::any&) { return updateMyProfilePic(); });
}

void MyProfilePicture::start() { startRoutine("UpdateMyProfilePic"); }

} // namespace game

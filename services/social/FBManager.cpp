/*
 * Runs the logout dialog's three steps and registers them by name. A panel, wrapper or button that
 * is not there is skipped, and the rest of the step still runs.
 */
#include "services/social/FBManager.hpp"

#include "platform/io/Prefs.hpp"
#include "services/social/FacebookMainWrapper.hpp"

namespace game {

FBManager::FBManager() {
    registerMethod("LogOutFB", std::function<void()>([this] { LogOutFB(); }));
    registerMethod("LogOutOk", std::function<void()>([this] { LogOutOk(); }));
    registerMethod("LogOutNot", std::function<void()>([this] { LogOutNot(); }));
}

void FBManager::LogOutFB() {
    if (FbLogoutPanel) FbLogoutPanel->setActive(true);
}

void FBManager::LogOutOk() {
    if (FbLogoutPanel) FbLogoutPanel->setActive(false);
    if (FacebookMainWrapper* wrapper = FacebookMainWrapper::instance.get()) wrapper->FBDisconnect();
    // Outside the wrapper check, so the player counts as logged out even when no wrapper exists.
    engine::Prefs::setInt("haveSession", 0);
    if (FBSprite) FBSprite->setStateSprite(engine::ButtonState::Normal, "f");
}

void FBManager::LogOutNot() {
    if (FbLogoutPanel) FbLogoutPanel->setActive(false);
}

} // namespace game

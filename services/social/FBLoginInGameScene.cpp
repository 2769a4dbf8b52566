/*
 * Turns the wrapper's initComplete signal into a login request. The subscription lasts from
 * onEnable to onDisable, so a disabled component starts no login when the client is ready.
 */
#include "services/social/FBLoginInGameScene.hpp"

#include "services/social/FacebookMainWrapper.hpp"

namespace game {

void FBLoginInGameScene::onEnable() {
    FacebookMainWrapper::initComplete.subscribe(this, "OnInitComplete", [this] { OnInitComplete(); });
}

void FBLoginInGameScene::onDisable() { FacebookMainWrapper::initComplete.unsubscribe(this, "OnInitComplete"); }

void FBLoginInGameScene::OnInitComplete() {
    if (FacebookMainWrapper* wrapper = FacebookMainWrapper::instance.get()) wrapper->CallFBLogin();
}

} // namespace game

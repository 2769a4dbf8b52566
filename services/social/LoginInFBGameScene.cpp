/*
 * Handles the login button: each click starts the social client through the wrapper, if there is
 * one, and a click with "first_login_fb" still 0 pays coins.
 */
#include "services/social/LoginInFBGameScene.hpp"

#include "platform/io/Prefs.hpp"
#include "services/social/FacebookMainWrapper.hpp"
#include "state/GameDataManager.hpp"

namespace game {

LoginInFBGameScene::LoginInFBGameScene() { registerMethod("ClickFb", std::function<void()>([this] { ClickFb(); })); }

void LoginInFBGameScene::ClickFb() {
    const int first = engine::Prefs::getInt("first_login_fb", 0);
    if (FacebookMainWrapper* wrapper = FacebookMainWrapper::instance.get()) wrapper->initFacebook();
    if (first != 0) return;
    // Without a data manager the flag stays unset, so the coins remain due for a later click.
    if (GameDataManager* data = GameDataManager::Instance.get()) {
        engine::PrefsBatch paid; // the coins and the flag together
        data->addCoins(kFirstClickCoins);
        engine::Prefs::setInt("first_login_fb", 1);
    }
}

} // namespace game

/*
 * Hands a text about the player's current level to the platform's share service when the
 * registered "ShareButton" method is called.
 */
#include "services/social/ShareByFaceBook.hpp"

#include "platform/services/Services.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"

namespace game {

ShareByFaceBook::ShareByFaceBook() { registerMethod("ShareButton", std::function<void()>([this] { ShareButton(); })); }

// Level numbers count from 0 here and the stages shown from 1, so levelNumber 4 reads "5 Stage".
std::string ShareByFaceBook::shareText(int levelNumber) {
    return "I found a Cool Bubble Game,the link is " + GameData::googleShareUrl + ", I was on " +
           std::to_string(levelNumber + 1) + " Stage. Wish play with you.Come join me!";
}

void ShareByFaceBook::ShareButton() {
    engine::ShareRequest request;
    request.subject = "Share to Friends";
    request.text = shareText(GameDataManager::ensure()->getLevelNumber());
    request.chooserTitle = "Share via...";
    engine::Services::share().share(request);
}

} // namespace game

/*
 * Takes social results as handler calls and passes them on by raising static events, so a listener
 * needs no pointer to the hub. Handlers that only forward are generated from the
 * GAME_SOCIAL_EVENTS table; those that also log, store or repack are written out by hand. The
 * login pair does more than raise events: it writes the session flag and pays the first login, and
 * it relies on the wrapper to say whether a confirmed answer is being delivered.
 */
#include "services/social/FacebookMainCallback.hpp"

#include "platform/core/Log.hpp"
#include "platform/io/Prefs.hpp"
#include "services/social/FacebookMainWrapper.hpp"
#include "state/GameDataManager.hpp"

namespace game {

using engine::Log;
using engine::Prefs;

// A P row becomes a complete handler whose body only raises the row's event with the row's args.
#define GAME_SOCIAL_DEFINE_P(handler, event, params, args) \
    void FacebookMainCallback::handler params { event.raise args; }
// C and H rows expand to nothing here, so their bodies have to be written below. The header
// declares C handlers from the table and leaves H ones to a declaration by hand.
#define GAME_SOCIAL_DEFINE_C(handler, event, params, args)
#define GAME_SOCIAL_DEFINE_H(handler, event, params, args)
// Pasting the row's hub column onto the macro name picks one of the three forms above.
#define GAME_SOCIAL_DEFINE(hub, listener, handler, event, sample, params, args) \
    GAME_SOCIAL_DEFINE_##hub(handler, event, params, args)
GAME_SOCIAL_EVENTS(GAME_SOCIAL_DEFINE)
#undef GAME_SOCIAL_DEFINE
#undef GAME_SOCIAL_DEFINE_P
#undef GAME_SOCIAL_DEFINE_C
#undef GAME_SOCIAL_DEFINE_H

void FacebookMainCallback::start() { instance = this; }

void FacebookMainCallback::onDestroy() {
    // Only the registered hub clears the pointer; another hub being destroyed leaves the current
    // one in place.
    if (instance.rawUnchecked() == this) instance.reset();
}

void FacebookMainCallback::resetStatics() {
    instance.reset();
    logPersonalData = false;
// The table drives the clearing too, so a row added there is emptied without a change here.
#define GAME_SOCIAL_CLEAR(hub, listener, handler, event, sample, params, args) event.clear();
    GAME_SOCIAL_EVENTS(GAME_SOCIAL_CLEAR)
#undef GAME_SOCIAL_CLEAR
}

void FacebookMainCallback::loginFailed(const std::string& error) {
    // Raised before the flag is written, so a listener that reads "haveSession" now still finds
    // the previous value.
    loginFailedEvent.raise(error);
    Prefs::setInt("haveSession", 0);
}

void FacebookMainCallback::loginSuccess(const std::string& response) {
    // Only the wrapper, inside the social client's confirmed answer, vouches
    // for a login; anything else is no login at all.
    if (!FacebookMainWrapper::confirmingLogin()) {
        Log::warning("A login that the social network did not confirm is ignored: no session, no reward");
        // Going through loginFailed gives the listeners an answer and clears a session flag left
        // from earlier.
        loginFailed("The login was not confirmed");
        return;
    }
    // Paid once: the coins, the flag and the session are stored together.
    engine::PrefsBatch paid;
    // The flag is set only where the coins are added: without a GameDataManager it stays 0, and a
    // later confirmed login pays. Once it is 1 the block is skipped.
    if (Prefs::getInt("FirstLoginFb", 0) == 0) {
        if (GameDataManager* data = GameDataManager::Instance.get()) {
            data->addCoins(kFirstLoginCoins);
            Prefs::setInt("FirstLoginFb", 1);
        }
    }
    // Listeners run after the payment but before "haveSession" becomes 1.
    loginSuccessEvent.raise(response);
    Prefs::setInt("haveSession", 1);
    if (LoginOkPanel) LoginOkPanel->setActive(true);
}

void FacebookMainCallback::getFriendsSuccess(GAME_SOCIAL_STRINGS ids, GAME_SOCIAL_STRINGS names) {
    getFriendsSuccessEvent.raise(ids, names);
    Log::info("getFriendsSuccess");
}

void FacebookMainCallback::getFriendsFailed(const std::string& error) {
    getFriendsFailedEvent.raise(error);
    Log::info("getFriendsFailed " + error);
}

void FacebookMainCallback::getFriendsProfilePicsSuccess(GAME_SOCIAL_STRINGS ids, GAME_SOCIAL_STRINGS urls,
                                                        GAME_SOCIAL_STRINGS names) {
    // The lists are parallel, one position per friend, so the size of ids is the number of
    // friends. The log gets this count and no names or addresses.
    getFriendsProfilePicsSuccessEvent.raise(ids, urls, names);
    Log::info("getFriendsProfilePicsSuccess " + std::to_string(ids.size()));
}

void FacebookMainCallback::getFriendsProfilePicsFailed(const std::string& error) {
    Log::info(error);
    getFriendsProfilePicsFailedEvent.raise(error);
    Log::info("getFriendsProfilePicsFailed " + error);
}

void FacebookMainCallback::getMyProfilePictureSuccess(const std::string& id, const std::string& url, const std::string& name) {
    // Listeners get the address and the name whether or not they are logged.
    if (logPersonalData) Log::info(url + name);
    getMyProfilePictureSuccessEvent.raise(id, url, name);
}

void FacebookMainCallback::getMyProfilePictureFailed(const std::string& error) {
    Log::info(error);
    getMyProfilePictureFailedEvent.raise(error);
}

void FacebookMainCallback::getMyDetailsSuccess(const std::string& myId, const std::string& myName,
                                               const std::string& myProfileLink, const std::string& myHometownId,
                                               const std::string& myHometownName, const std::string& myLocationId,
                                               const std::string& myLocationName, const std::string& myGender,
                                               const std::string& myTimeZone, const std::string& myUsername) {
    // The event carries one vector, so listeners know a detail only by its position: details[1] is
    // myName, details[7] is myGender. Moving an entry would silently change what they read.
    const std::vector<std::string> details{myId,         myName,         myProfileLink, myHometownId, myHometownName,
                                           myLocationId, myLocationName, myGender,      myTimeZone,   myUsername};
    getMyDetailsSuccessEvent.raise(details);
    Log::info(logPersonalData ? "getMyDetailsSuccess " + myName : std::string("getMyDetailsSuccess"));
}

void FacebookMainCallback::getMyDetailsFailed(const std::string& error) {
    getMyDetailsFailedEvent.raise(error);
    Log::info("getMyDetailsFailed " + error);
}

void FacebookMainCallback::allAppRequestsReceiverFailed(const std::string& error) {
    allAppRequestsReceiverFailedEvent.raise(error);
    Log::info("allAppRequestsReceiverFailed Error: " + error);
}

void FacebookMainCallback::allAppRequestsReceiverSuccess(GAME_SOCIAL_STRINGS objectIdOfAppReq, GAME_SOCIAL_STRINGS from_id,
                                                         GAME_SOCIAL_STRINGS from_name, GAME_SOCIAL_STRINGS receivedData,
                                                         GAME_SOCIAL_STRINGS receivedMessage) {
    allAppRequestsReceiverSuccessEvent.raise(objectIdOfAppReq, from_id, from_name, receivedData, receivedMessage);
    Log::info("allAppRequestsReceiverSuccess ");
    if (logPersonalData)
        for (const std::string& name : from_name) Log::info(name);
}

void FacebookMainCallback::getAllAppScoreSuccess(GAME_SOCIAL_STRINGS ids, GAME_SOCIAL_STRINGS names,
                                                 const std::vector<int>& scores) {
    // The wrapper fills these parallel lists only with rows that passed its checks, so the count
    // logged below can be smaller than the number of rows in the answer.
    getAllAppScoreSuccessEvent.raise(ids, names, scores);
    Log::info("getAllAppScoreSuccess " + std::to_string(ids.size()));
}

void FacebookMainCallback::getAllAppScoreFailed(const std::string& error) {
    getAllAppScoreFailedEvent.raise(error);
    Log::info("getAllAppScoresFailed " + error);
}

void FacebookMainCallback::CallAppRequestAsDirectRequestFailed(const std::string& error) {
    CallAppRequestAsDirectRequestFailedEvent.raise(error);
    Log::info("CallAppRequestAsDirectRequestFailed " + error);
}

void FacebookMainCallback::CallAppRequestAsDirectRequestSuccess(const std::string& response) {
    CallAppRequestAsDirectRequestSuccessEvent.raise(response);
    Log::info("CallAppRequestAsDirectRequestSuccess " + response);
}

} // namespace game

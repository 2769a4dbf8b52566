#pragma once
// The social hub: one static event per kind of social result, each raised by
// the hub's handler of the same name (loginFailed raises loginFailedEvent).
// Results reach the game only through these handlers; the wrapper
// (FacebookMainWrapper) calls them with its failure reports, its picture
// downloads and the answer of the social client's login.
//
// The login handlers keep "haveSession" and pay the one-time 1800 coins of
// "FirstLoginFb", but only for a login that the social client confirmed: a
// success nobody confirmed (a stray call, a forged answer) counts as a failed
// login and pays nothing.
//
// Other people's names and picture addresses reach the log only while
// logPersonalData is on (a developer's switch).
#include <string>

#include "platform/core/Component.hpp"
#include "services/social/SocialEventTable.hpp"

namespace game {

class FacebookMainCallback : public engine::Component {
public:
    static inline engine::Ref<FacebookMainCallback> instance;
    static inline bool logPersonalData = false;
    static constexpr int kFirstLoginCoins = 1800;

    engine::Ref<engine::SceneObject> LoginOkPanel;

    using allAppRequestsReceiverSuccessHandler =
        std::function<void(GAME_SOCIAL_STRINGS, GAME_SOCIAL_STRINGS, GAME_SOCIAL_STRINGS, GAME_SOCIAL_STRINGS, GAME_SOCIAL_STRINGS)>;
    using getAllAppAchievementsSuccessHandler =
        std::function<void(GAME_SOCIAL_STRINGS, GAME_SOCIAL_STRINGS, GAME_SOCIAL_STRINGS, GAME_SOCIAL_STRINGS, GAME_SOCIAL_STRINGS,
                           GAME_SOCIAL_STRINGS, GAME_SOCIAL_STRINGS, GAME_SOCIAL_STRINGS)>;

#define GAME_SOCIAL_DECLARE_P(handler, params) void handler params;
#define GAME_SOCIAL_DECLARE_C(handler, params) void handler params;
#define GAME_SOCIAL_DECLARE_H(handler, params)
#define GAME_SOCIAL_DECLARE(hub, listener, handler, event, sample, params, args)                                          \
    static inline SocialEvent<void params> event;                                                                         \
    GAME_SOCIAL_DECLARE_##hub(handler, params)
    GAME_SOCIAL_EVENTS(GAME_SOCIAL_DECLARE)
#undef GAME_SOCIAL_DECLARE
#undef GAME_SOCIAL_DECLARE_P
#undef GAME_SOCIAL_DECLARE_C
#undef GAME_SOCIAL_DECLARE_H

    // Packs the ten details, index 0 myId to index 9 myUsername.
    void getMyDetailsSuccess(const std::string& myId, const std::string& myName, const std::string& myProfileLink,
                             const std::string& myHometownId, const std::string& myHometownName,
                             const std::string& myLocationId, const std::string& myLocationName, const std::string& myGender,
                             const std::string& myTimeZone, const std::string& myUsername);

    void start() override;
    void onDestroy() override;

    // The hub's instance, or null when none has started (or it is gone).
    static FacebookMainCallback* hub() { return instance.get(); }
    // Every event emptied and the statics back as at process start.
    static void resetStatics();
};

} // namespace game

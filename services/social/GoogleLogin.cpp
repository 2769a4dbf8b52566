/*
 * Signs the player in to the game services and switches between the sign-in offer and the
 * signed-in panel. The buttons are registered by name; Login() and the two service-screen buttons
 * go through Authenticate() when nobody is signed in. Its answer hides the offer and, on success,
 * calls LoadFriend(), which hands the client's friends to the GoogleFriendsList to show.
 * GameData::isPanelOpen is raised by buttonClicked() and lowered by the close methods.
 */
#include "services/social/GoogleLogin.hpp"

#include "platform/core/Log.hpp"
#include "platform/services/Services.hpp"
#include "services/social/GoogleFriendsList.hpp"
#include "state/GameData.hpp"

namespace game {

namespace {
void setActive(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}
engine::GameServices& client() { return engine::Services::gameServices(); }
} // namespace

GoogleLogin::GoogleLogin() {
    const std::pair<const char*, void (GoogleLogin::*)()> buttons[] = {
        {"buttonClicked", &GoogleLogin::buttonClicked},
        {"Login", &GoogleLogin::Login},
        {"closeGoogleLoginPanel", &GoogleLogin::closeGoogleLoginPanel},
        {"closeGooglePanel", &GoogleLogin::closeGooglePanel},
        {"ShowGoogleLoaderBoards", &GoogleLogin::ShowGoogleLoaderBoards},
        {"ShowGoogleAchevement", &GoogleLogin::ShowGoogleAchevement},
    };
    // fn = fn stores a copy of the method pointer in the handler, which outlives this loop and its
    // array.
    for (auto [name, fn] : buttons) registerMethod(name, std::function<void()>([this, fn = fn] { (this->*fn)(); }));
}

bool GoogleLogin::Authenticated() const { return client().isAuthenticated(); }

void GoogleLogin::Authenticate() {
    if (Authenticated()) {
        engine::Log::warning("Ignoring repeated call to Authenticate().");
        return;
    }
    // Raised before the request, so that an answer given during the call itself still leaves it
    // false.
    isAuthenticating = true;
    client().activate(true);
    // The answer may come after this component is gone; the Ref then gives null, where a captured
    // this would dangle.
    engine::Ref<GoogleLogin> self(this);
    authSub_ = client().authenticate([self](bool ok) {
        GoogleLogin* me = self.get();
        if (!me) return;
        me->isAuthenticating = false;
        setActive(me->LoginPanel, false);
        if (!ok) {
            engine::Log::warning("Sign-in to the game services failed");
            return;
        }
        engine::Log::info("Login successful!");
        me->LoadFriend();
        setActive(me->GameCenterPanel, true);
    });
}

void GoogleLogin::buttonClicked() {
    if (Authenticated()) {
        GameData::isPanelOpen = true;
        setActive(GameCenterPanel, true);
        return;
    }
    // While a sign-in is pending the click does nothing, not even reopen the offer.
    if (isAuthenticating) return;
    GameData::isPanelOpen = true;
    setActive(LoginPanel, true);
}

void GoogleLogin::Login() {
    if (!Authenticated()) {
        Authenticate();
        return;
    }
    setActive(LoginPanel, false);
    LoadFriend();
    setActive(GameCenterPanel, true);
}

void GoogleLogin::closeGoogleLoginPanel() {
    GameData::isPanelOpen = false;
    setActive(LoginPanel, false);
}

void GoogleLogin::closeGooglePanel() {
    GameData::isPanelOpen = false;
    setActive(GameCenterPanel, false);
}

// A sign-in started from here ends in the friends panel; the leaderboards take another click.
void GoogleLogin::ShowGoogleLoaderBoards() {
    if (Authenticated()) client().showLeaderboardUI();
    else Authenticate();
}

void GoogleLogin::ShowGoogleAchevement() {
    if (Authenticated()) client().showAchievementsUI();
    else Authenticate();
}

void GoogleLogin::LoadFriend() {
    engine::Log::info("================Load Friends=======================");
    engine::Ref<GoogleLogin> self(this);
    friendsSub_ = client().loadFriends([self](bool ok) {
        engine::Log::info(std::string("================Friends loaded OK: ") + (ok ? "True" : "False"));
        GoogleLogin* me = self.get();
        if (!me || !me->friendList) return;
        // OnFriendListLoaded() builds from this member, so it is filled first.
        me->friendList->friends = client().friends();
        me->friendList->OnFriendListLoaded();
    });
}

} // namespace game

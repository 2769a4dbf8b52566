#include "platform/services/DesktopSocialClient.hpp"

#include <nlohmann/json.hpp>

namespace engine {

Subscription DesktopSocialClient::login(const std::vector<std::string>&, SocialCallback done) {
    Subscription token = Subscription::make();
    // Signed in once the answer arrives, as with a real client.
    token.guard().post([state = loggedIn_, done = std::move(done)] {
        *state = true;
        if (done) done(SocialResult{true, {}, nlohmann::json{{"id", kPlayerId}, {"name", kPlayerName}}.dump()});
    });
    return token;
}

} // namespace engine

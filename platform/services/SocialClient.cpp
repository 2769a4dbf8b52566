/*
 * Turns every login and graph request into the same queued failure, ignoring permissions, path and
 * form.
 */
#include "platform/services/SocialClient.hpp"

namespace engine {

Subscription OfflineSocialClient::refuse(SocialCallback done) {
    Subscription token = Subscription::make();
    // Goes through the token's guard, so a caller that drops the returned token never hears the
    // refusal; an empty callback queues nothing.
    if (done) token.guard().post([done = std::move(done)] { done(SocialResult{false, kUnavailable, {}}); });
    return token;
}

Subscription OfflineSocialClient::login(const std::vector<std::string>&, SocialCallback done) { return refuse(std::move(done)); }
Subscription OfflineSocialClient::graphGet(const std::string&, SocialCallback done) { return refuse(std::move(done)); }
Subscription OfflineSocialClient::graphPost(const std::string&, const std::map<std::string, std::string>&, SocialCallback done) {
    return refuse(std::move(done));
}

} // namespace engine

/*
 * Records a request at once, then answers it with a copy of result taken at that moment, so a test
 * sets result before the call.
 */
#include "platform/services/FakeSocialClient.hpp"

namespace engine {

Subscription FakeSocialClient::answer(SocialCallback done) {
    Subscription token = Subscription::make();
    // Without a callback nothing is sent, though the request is already recorded.
    if (done) courier.send(token.guard(), [done = std::move(done), r = result] { done(r); });
    return token;
}

Subscription FakeSocialClient::login(const std::vector<std::string>&, SocialCallback done) {
    calls.push_back("login");
    // Takes effect during the call, before the answer is delivered.
    if (result.ok) loggedIn_ = true;
    return answer(std::move(done));
}

Subscription FakeSocialClient::graphGet(const std::string& path, SocialCallback done) {
    calls.push_back("get " + path);
    return answer(std::move(done));
}

Subscription FakeSocialClient::graphPost(const std::string& path, const std::map<std::string, std::string>& form, SocialCallback done) {
    calls.push_back("post " + path);
    lastForm = form;
    return answer(std::move(done));
}

} // namespace engine

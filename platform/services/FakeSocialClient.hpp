#pragma once
// A scriptable social-network client for tests: every request is recorded
// ("login", "get <path>", "post <path>", "request <title>") and answered with
// `result` through the courier.
#include <string>
#include <vector>

#include "platform/services/FakeCourier.hpp"
#include "platform/services/SocialClient.hpp"

namespace engine {

class FakeSocialClient : public SocialClient {
public:
    FakeCourier courier;
    SocialResult result{true, {}, "{}"};
    std::vector<std::string> calls;
    std::map<std::string, std::string> lastForm;

    bool isLoggedIn() const override { return loggedIn_; }
    Subscription login(const std::vector<std::string>& permissions, SocialCallback done) override;
    void logout() override { loggedIn_ = false; }
    Subscription graphGet(const std::string& path, SocialCallback done) override;
    Subscription graphPost(const std::string& path, const std::map<std::string, std::string>& form, SocialCallback done) override;

private:
    Subscription answer(SocialCallback done);
    bool loggedIn_ = false;
};

} // namespace engine

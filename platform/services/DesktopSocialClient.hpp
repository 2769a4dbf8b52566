#pragma once
// The desktop's social client: no social network exists here, so a login
// signs in one local test player (answering, on the main thread, with
// {"id": kPlayerId, "name": kPlayerName}) and a logout signs it out. Every
// other request fails like the offline client's.
#include <memory>

#include "platform/services/SocialClient.hpp"

namespace engine {

class DesktopSocialClient : public OfflineSocialClient {
public:
    static constexpr const char* kPlayerId = "local-test-player";
    static constexpr const char* kPlayerName = "Test player";

    bool isLoggedIn() const override { return *loggedIn_; }
    Subscription login(const std::vector<std::string>& permissions, SocialCallback done) override;
    void logout() override { *loggedIn_ = false; }

private:
    // Shared with answers still on their way, which may outlive the client.
    std::shared_ptr<bool> loggedIn_ = std::make_shared<bool>(false);
};

} // namespace engine

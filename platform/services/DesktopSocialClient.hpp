#pragma once
// The desktop's social client: no social network exists here, so a login
// signs in one local test player (answering, on the main thread, with
// {"id": kPlayerId, "name": kPlayerName}) and a logout signs it out.
//
// While signed in it answers three questions from a local friends list (a
// JSON file the player may edit, read again at every login) as a network
// would, in the shapes SocialPaths gives (the scores best first; a score is
// level × 10 + stars).
// Pictures are sprites of the shipped art ("set/name" in the file), given
// as kPictureScheme addresses that pictureFile() turns into the art's file.
// A missing or broken file, or a broken friend in it, is logged and leaves
// those friends out. Every other request fails like the offline client's.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/SocialClient.hpp"

namespace engine {

class DesktopSocialClient : public OfflineSocialClient {
public:
    static constexpr const char* kPlayerId = "local-test-player";
    static constexpr const char* kPlayerName = "Test player";
    static constexpr const char* kPictureScheme = "local-art:";
    static constexpr const char* kNotSignedIn = "The test player is not signed in";

    struct Friend {
        std::string id, name, picture; // picture: "set/name" of the shipped art
        int level = 0, stars = 0;
    };

    // Without a file the test player has no friends.
    DesktopSocialClient() = default;
    explicit DesktopSocialClient(std::filesystem::path friendsFile) : friendsFile_(std::move(friendsFile)) {}

    bool isLoggedIn() const override { return *loggedIn_; }
    Subscription login(const std::vector<std::string>& permissions, SocialCallback done) override;
    void logout() override { *loggedIn_ = false; }
    Subscription graphGet(const std::string& path, SocialCallback done) override;
    std::filesystem::path pictureFile(const std::string& url) const override;

    // The friends the file lists (bad entries logged and left out).
    static std::vector<Friend> readFriends(const std::filesystem::path& file, std::string* playerPicture = nullptr);

private:
    Subscription answer(SocialResult result, SocialCallback done);

    std::filesystem::path friendsFile_;
    std::vector<Friend> friends_;
    std::string playerPicture_;
    // Shared with answers still on their way, which may outlive the client.
    std::shared_ptr<bool> loggedIn_ = std::make_shared<bool>(false);
};

} // namespace engine

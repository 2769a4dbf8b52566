#pragma once
// The social-network client that the game's wrapper prepares requests for.
//
// The game sends none of them today; this surface is where a client would be
// attached. Contract: every request answers once with a SocialResult on the
// main thread, only while its token is alive.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/Subscription.hpp"

namespace engine {

struct SocialResult {
    bool ok = false;
    std::string error;
    std::string body;
};

using SocialCallback = std::function<void(const SocialResult&)>;

// The questions the game asks a social network, by their paths.
struct SocialPaths {
    // {"data": [{"id", "name", "picture": address}, ...]}
    static constexpr const char* kFriends = "/me/friends?fields=id,name,picture";
    // {"id", "name", "url"}
    static constexpr const char* kPlayerPicture = "/me/picture";
    // "/" + app id + kScores: {"data": [{"user": {"id", "name"}, "score"}, ...]}
    static constexpr const char* kScores = "/scores/?fields=score";
};

class SocialClient {
public:
    virtual ~SocialClient() = default;
    virtual bool isLoggedIn() const = 0;
    virtual Subscription login(const std::vector<std::string>& permissions, SocialCallback done) = 0;
    virtual void logout() = 0;
    virtual Subscription graphGet(const std::string& path, SocialCallback done) = 0;
    virtual Subscription graphPost(const std::string& path, const std::map<std::string, std::string>& form, SocialCallback done) = 0;
    // The file of a picture the client keeps itself (a stand-in's own art);
    // empty for an address to fetch from the web.
    virtual std::filesystem::path pictureFile(const std::string& url) const { return {}; }
};

// The client of this build: not connected; every request fails at once with
// kUnavailable (delivered on the main thread like a real answer).
class OfflineSocialClient : public SocialClient {
public:
    static constexpr const char* kUnavailable = "The social network is not available in this build";
    bool isLoggedIn() const override { return false; }
    Subscription login(const std::vector<std::string>& permissions, SocialCallback done) override;
    void logout() override {}
    Subscription graphGet(const std::string& path, SocialCallback done) override;
    Subscription graphPost(const std::string& path, const std::map<std::string, std::string>& form, SocialCallback done) override;

private:
    Subscription refuse(SocialCallback done);
};

} // namespace engine

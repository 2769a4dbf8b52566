// The desktop's stand-in social network answers from a friends file the
// player may edit: what it answers, and what it does with a broken file.
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/io/AppPaths.hpp"
#include "platform/services/DesktopSocialClient.hpp"
#include "tests/platform_services/ServiceTestSupport.hpp"

namespace {

using engine::DesktopSocialClient;
using engine::SocialPaths;
using engine::SocialResult;

// Each test gets its own temporary folder for the friends file. Answers come through callbacks, so
// the helpers pump after each request to have its answer before they return.
class DesktopSocialClientTest : public svc_test::ServiceTest {
protected:
    // Every call overwrites the same friends.json, and the temporary stream closes it before the
    // path is returned, so a reader sees the whole text.
    std::filesystem::path write(const std::string& text) {
        const auto path = folder.path() / "friends.json";
        std::ofstream(path) << text;
        return path;
    }
    SocialResult get(DesktopSocialClient& c, const std::string& path) {
        // Starts as a failure, so a request whose callback does not run comes back as not ok with
        // the error "no answer". The callback writes to out by reference, and s is held until
        // after the pump.
        SocialResult out{false, "no answer", {}};
        engine::Subscription s = c.graphGet(path, [&](const SocialResult& r) { out = r; });
        svc_test::pump();
        return out;
    }
    void login(DesktopSocialClient& c) {
        engine::Subscription s = c.login({}, {});
        svc_test::pump();
    }
    svc_test::TempFolder folder;
};

TEST_F(DesktopSocialClientTest, SignedInItAnswersTheShippedFriendsTheirScoresBestFirstAndThePlayersPicture) {
    DesktopSocialClient client(engine::AppPaths::contentPath("settings/friends.json"));
    EXPECT_EQ(get(client, SocialPaths::kFriends).error, DesktopSocialClient::kNotSignedIn) << "nothing before the login";
    login(client);

    const SocialResult friends = get(client, SocialPaths::kFriends);
    ASSERT_TRUE(friends.ok) << friends.error;
    const auto list = nlohmann::json::parse(friends.body)["data"];
    ASSERT_GE(list.size(), 3u) << "a few friends are shipped";
    for (const auto& f : list) {
        // The picture in a reply is a URL in the client's own form; pictureFile maps it back to a
        // file on disk.
        const std::filesystem::path art = client.pictureFile(f["picture"]);
        EXPECT_TRUE(std::filesystem::is_regular_file(art)) << f["name"] << ": " << art;
    }

    // The app's part of the path is made up: scores are answered without a real app's name in
    // front.
    const SocialResult scores = get(client, "/any-app" + std::string(SocialPaths::kScores));
    ASSERT_TRUE(scores.ok) << scores.error;
    const auto rows = nlohmann::json::parse(scores.body)["data"];
    ASSERT_EQ(rows.size(), list.size());
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_GE(rows[i - 1]["score"], rows[i]["score"]) << "best first";
    // A best score of 123 would pass as 3 stars and 127 would fail. Only the top row is tested.
    EXPECT_EQ(rows[0]["score"].get<int>() % 10 <= 3, true) << "the last digit is the stars";

    const auto me = nlohmann::json::parse(get(client, SocialPaths::kPlayerPicture).body);
    EXPECT_EQ(me["id"], DesktopSocialClient::kPlayerId);
    EXPECT_TRUE(std::filesystem::is_regular_file(client.pictureFile(me["url"])));

    client.logout();
    EXPECT_FALSE(get(client, SocialPaths::kFriends).ok);
}

// The file is the player's to edit: a broken one is reported and loses
// nothing but the broken part, and no entry reaches a file outside the art.
TEST_F(DesktopSocialClientTest, ABrokenListOrFriendIsLoggedAndLeftOut) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> kept; // names
        const char* logged;
    };
    // A fault in the file as a whole leaves no friends, whereas a fault in one entry drops that
    // entry and keeps B. A bad player picture costs no friend. The log counts friends from 1, so
    // the first entry, which has no id, is "Friend 1".
    const Case cases[] = {
        {"not JSON", "{\"friends\": [", {}, "is not valid JSON ("},
        {"empty", "", {}, "is not valid JSON ("},
        {"a list", R"([{"id": "a", "name": "A"}])", {}, "is not a JSON object"},
        {"no friends array", R"({"friends": {"id": "a"}})", {}, "has no \"friends\" array"},
        {"a player picture that is no text", R"({"player": {"picture": 5}, "friends": [{"id": "b", "name": "B"}]})",
         {"B"}, "player picture 5 is not a sprite"},
        {"a friend without an id", R"({"friends": [{"name": "A"}, {"id": "b", "name": "B"}]})", {"B"}, "Friend 1"},
        {"stars out of range", R"({"friends": [{"id": "a", "name": "A", "stars": 4}, {"id": "b", "name": "B"}]})", {"B"},
         "out of range"},
        {"a level that is no number", R"({"friends": [{"id": "a", "name": "A", "level": "12"}]})", {}, "out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps a message logged by an earlier one from satisfying
        // this check.
        engine::LogCapture log;
        std::vector<std::string> names;
        std::string picture;
        for (const auto& f : DesktopSocialClient::readFriends(write(c.text), &picture)) names.push_back(f.name);
        EXPECT_EQ(names, c.kept);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, c.logged));
    }

    // An absent file gives a warning, where the broken ones above give errors.
    engine::LogCapture log;
    const auto missing = DesktopSocialClient::readFriends(folder.path() / "none.json");
    EXPECT_TRUE(missing.empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "could not be read"));
}

TEST_F(DesktopSocialClientTest, APictureNamesOnlyASpriteOfTheArt) {
    const auto path = write(R"({"friends": [
        {"id": "a", "name": "A", "picture": "../../../etc/passwd"},
        {"id": "b", "name": "B", "picture": "/etc/hosts"},
        {"id": "c", "name": "C", "picture": "pets/pet_2"}]})");
    engine::LogCapture log;
    const auto friends = DesktopSocialClient::readFriends(path);
    ASSERT_EQ(friends.size(), 3u) << "a bad picture leaves the friend without one";
    EXPECT_EQ(friends[0].picture, "");
    EXPECT_EQ(friends[1].picture, "");
    EXPECT_EQ(friends[2].picture, "pets/pet_2");
    // A and B each log this once, and C does not.
    EXPECT_EQ(log.count("is not a sprite of the art"), 2);

    DesktopSocialClient client(path);
    // In this table only local-art:pets/pet_2 gives a file. An empty name, a step up with "..", a
    // web address and a name that differs only in its capital P all give an empty path.
    const struct {
        const char* url;
        bool served;
    } urls[] = {{"local-art:pets/pet_2", true},   {"local-art:../settings/services", false},
                {"local-art:pets/../../x", false}, {"https://pictures.example.invalid/a.png", false},
                {"local-art:", false},             {"local-art:pets/Pet_2", false}};
    for (const auto& u : urls) {
        const std::filesystem::path file = client.pictureFile(u.url);
        EXPECT_EQ(!file.empty(), u.served) << u.url;
        if (u.served) {
            // The URL loses its local-art: prefix and the rest gains .svg under the content's art
            // folder.
            EXPECT_EQ(file, engine::AppPaths::contentPath("art/pets/pet_2.svg"));
        }
    }
}

} // namespace

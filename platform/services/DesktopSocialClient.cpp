/*
 * Plays a social network for one local player, using a friends file that is parsed and checked
 * entry by entry. Login reloads that file into the client and then posts its answer; graphGet()
 * builds its replies from the loaded friends, not from the file. Picture names are checked when
 * read and again when an address is turned into a path. The signed-in flag is shared with the
 * posted login answer, so requests for friends, scores or the player's picture are refused until
 * that answer has run.
 */
#include "platform/services/DesktopSocialClient.hpp"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.hpp"
#include "platform/io/AppPaths.hpp"
#include "platform/io/JsonText.hpp"

namespace engine {

namespace {

// "set/name" with lower-case letters, digits and "_" only: the file may be
// edited by anyone, and a picture must never name a file outside the art.
bool isArtName(const std::string& s) {
    const size_t slash = s.find('/');
    // Exactly one slash with text on both sides: "birds/red_1" passes, while "/red", "birds/" and
    // "a/b/c" do not.
    if (slash == std::string::npos || slash == 0 || slash + 1 == s.size() || s.find('/', slash + 1) != std::string::npos)
        return false;
    // Dots and backslashes are refused, so "../x" cannot climb out of the folder. The ranges are
    // compared directly and do not depend on the locale.
    return std::all_of(s.begin(), s.end(), [](char c) {
        return c == '/' || c == '_' || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

std::string pictureAddress(const std::string& art) {
    // No picture stays an empty string, so a bare scheme is never given out as an address.
    return art.empty() ? std::string() : DesktopSocialClient::kPictureScheme + art;
}

} // namespace

namespace {

// The list's document, or nothing (said in the log) when it cannot be read or is not a list of friends.
std::optional<nlohmann::json> friendsDocument(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::warning("The friends list " + file.string() + " could not be read; the test player has no friends");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string where = "The friends list " + file.string();
    std::string jsonError;
    auto parsed = parseJsonText(text.str(), jsonError);
    if (!parsed) {
        Log::error(where + " is not valid JSON (" + jsonError + "); it is ignored");
        return std::nullopt;
    }
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object() || !doc.contains("friends") || !doc["friends"].is_array()) {
        Log::error(where + (doc.is_object() ? " has no \"friends\" array" : " is not a JSON object") +
                   "; it is ignored");
        return std::nullopt;
    }
    return parsed;
}

// One entry of the list, or nothing (said in the log under `friendAt`) when it is left out.
std::optional<DesktopSocialClient::Friend> readFriend(const nlohmann::json& f, const std::string& friendAt) {
    // The checks run left to right and stop at the first failure, so "id" and "name" are looked up
    // only in an object and read only as strings.
    if (!f.is_object() || !f.contains("id") || !f["id"].is_string() || f["id"].get<std::string>().empty() ||
        !f.contains("name") || !f["name"].is_string()) {
        Log::error(friendAt + " needs a non-empty \"id\" and a \"name\"; it is left out");
        return std::nullopt;
    }
    DesktopSocialClient::Friend fr;
    fr.id = f["id"];
    fr.name = f["name"];
    // A missing "level" or "stars" counts as 0; one that is present must be a whole number, so 2.5
    // is refused.
    const nlohmann::json level = f.value("level", nlohmann::json(0)), stars = f.value("stars", nlohmann::json(0));
    // The range is checked as long long before narrowing to int. The level limit also keeps the
    // score small: at most 100000 * 10 + 3 = 1000003.
    if (!level.is_number_integer() || !stars.is_number_integer() || level.get<long long>() < 0 ||
        level.get<long long>() > 100000 || stars.get<long long>() < 0 || stars.get<long long>() > 3) {
        Log::error(friendAt + " has a \"level\" or \"stars\" out of range (stars 0 to 3); it is left out");
        return std::nullopt;
    }
    fr.level = int(level.get<long long>());
    fr.stars = int(stars.get<long long>());
    if (f.contains("picture")) {
        const std::string art = f["picture"].is_string() ? f["picture"].get<std::string>() : std::string();
        // A bad picture costs the friend only the picture, unlike the faults above, which drop the
        // whole entry.
        if (isArtName(art)) fr.picture = art;
        else Log::error(friendAt + " has a \"picture\" that is not a sprite of the art (set/name); it has none");
    }
    return fr;
}

} // namespace

std::vector<DesktopSocialClient::Friend> DesktopSocialClient::readFriends(const std::filesystem::path& file,
                                                                          std::string* playerPicture) {
    std::vector<Friend> out;
    if (file.empty()) return out;
    const auto parsed = friendsDocument(file);
    if (!parsed) return out;
    const nlohmann::json& doc = *parsed;
    // The player's picture is optional. When none is usable *playerPicture is left untouched,
    // which is why login() clears it first.
    if (playerPicture && doc.contains("player") && doc["player"].is_object() && doc["player"].contains("picture")) {
        const nlohmann::json& picture = doc["player"]["picture"];
        const std::string art = picture.is_string() ? picture.get<std::string>() : std::string();
        if (isArtName(art)) *playerPicture = art;
        else if (!picture.is_string() || !art.empty())
            Log::error("The friends list's player picture " + picture.dump() + " is not a sprite of the art");
    }
    int n = 0;
    for (const nlohmann::json& f : doc["friends"]) {
        // Counted from 1 and for rejected entries too, so the number in the log matches the
        // position in the file.
        ++n;
        if (auto fr = readFriend(f, "Friend " + std::to_string(n) + " of " + file.string())) out.push_back(std::move(*fr));
    }
    return out;
}

Subscription DesktopSocialClient::login(const std::vector<std::string>&, SocialCallback done) {
    // Read at every login, so an edited list shows at the next one.
    playerPicture_.clear();
    friends_ = readFriends(friendsFile_, &playerPicture_);
    Subscription token = Subscription::make();
    // Signed in once the answer arrives, as with a real client.
    token.guard().post([state = loggedIn_, done = std::move(done)] {
        *state = true;
        if (done) done(SocialResult{true, {}, nlohmann::json{{"id", kPlayerId}, {"name", kPlayerName}}.dump()});
    });
    return token;
}

Subscription DesktopSocialClient::answer(SocialResult result, SocialCallback done) {
    Subscription token = Subscription::make();
    // Without a callback nothing is posted, but the caller still gets a token.
    if (done) token.guard().post([done = std::move(done), r = std::move(result)] { done(r); });
    return token;
}

Subscription DesktopSocialClient::graphGet(const std::string& path, SocialCallback done) {
    const std::string scoresEnd = SocialPaths::kScores;
    // A scores path starts with "/" and has something before the ending; whatever stands between
    // is ignored. The size test comes first, so path[0] exists and the subtraction below cannot
    // wrap.
    const bool scores = path.size() > scoresEnd.size() && path[0] == '/' &&
                        path.compare(path.size() - scoresEnd.size(), scoresEnd.size(), scoresEnd) == 0;
    const std::string friendsPath = SocialPaths::kFriends, picturePath = SocialPaths::kPlayerPicture;
    // Other paths go to the offline client whether or not the player is signed in.
    if (path != friendsPath && path != picturePath && !scores) return OfflineSocialClient::graphGet(path, std::move(done));
    if (!*loggedIn_) return answer({false, kNotSignedIn, {}}, std::move(done));
    nlohmann::json body;
    if (path == picturePath) {
        body = {{"id", kPlayerId}, {"name", kPlayerName}, {"url", pictureAddress(playerPicture_)}};
    } else if (path == friendsPath) {
        // Set to an array explicitly, so that an empty list is sent as [] and not as null.
        body["data"] = nlohmann::json::array();
        for (const Friend& f : friends_)
            body["data"].push_back({{"id", f.id}, {"name", f.name}, {"picture", pictureAddress(f.picture)}});
    } else {
        // Sorting pointers leaves friends_ in file order for the friends reply.
        std::vector<const Friend*> ranked;
        for (const Friend& f : friends_) ranked.push_back(&f);
        // Stars stop at 3, so they only separate friends on the same level: level 12 with 3 stars
        // gives 123, below level 13 with none at 130.
        auto score = [](const Friend* f) { return f->level * 10 + f->stars; };
        // Stable, so equal scores keep the order of the file.
        std::stable_sort(ranked.begin(), ranked.end(), [&](auto* a, auto* b) { return score(a) > score(b); });
        body["data"] = nlohmann::json::array();
        for (const Friend* f : ranked)
            body["data"].push_back({{"user", {{"id", f->id}, {"name", f->name}}}, {"score", score(f)}});
    }
    return answer({true, {}, body.dump()}, std::move(done));
}

std::filesystem::path DesktopSocialClient::pictureFile(const std::string& url) const {
    const std::string scheme = kPictureScheme;
    // Tests for the scheme at the very start of the address; anything else yields an empty path.
    if (url.rfind(scheme, 0) != 0) return {};
    const std::string art = url.substr(scheme.size());
    // The address comes from the caller, so the name is checked again before it becomes part of a
    // path. "local-art:birds/red" ends up as "art/birds/red.svg" in the content folder.
    if (!isArtName(art)) return {};
    return AppPaths::contentPath("art/" + art + ".svg");
}

} // namespace engine

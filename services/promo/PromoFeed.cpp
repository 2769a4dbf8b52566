/*
 * Turns the text of a promotion list into a PromoFeed, checking it on the way. Faults of the list
 * as a whole, such as its size, its JSON or the type of a top-level value, end parseFeed with an
 * error and no feed. A fault in one entry, found by rejectReason, drops that entry alone and is
 * noted in `skipped` when the caller passes one. isSafeIconName is the shared rule for icon names,
 * applied here to entries and by PromoCache before it touches a picture file.
 */
#include "services/promo/PromoFeed.hpp"

#include <limits>

#include "platform/io/JsonText.hpp"
#include "platform/services/UrlPolicy.hpp"

namespace game::promo {

namespace {

constexpr size_t kMaxIconName = 64;
constexpr size_t kMaxTitle = 80;
// Promotion lists are flat: an object, an array, objects.
constexpr int kMaxFeedDepth = 8;

const std::string* stringAt(const nlohmann::json& game, const char* key) {
    // Points into the parsed document, so the result is good only while that document lives; a
    // missing key and a value of another type both give null.
    auto it = game.find(key);
    return it != game.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

// Why an entry cannot be used, or empty when it can.
std::string rejectReason(const nlohmann::json& game, AppItem& out) {
    if (!game.is_object()) return "not an object";
    const std::string* name = stringAt(game, "name");
    const std::string* pkg = stringAt(game, "pkg");
    const std::string* icon = stringAt(game, "icon");
    if (!name || !pkg || !icon) return "\"name\", \"pkg\" and \"icon\" must all be strings";
    if (name->size() > kMaxTitle) return "\"name\" is longer than " + std::to_string(kMaxTitle) + " bytes";
    if (!engine::UrlPolicy::isPackageId(*pkg)) return "\"pkg\" is not a package id";
    if (!isSafeIconName(*icon)) return "\"icon\" is not a plain file name";
    // Written only once every check has passed, so a rejected entry leaves `out` as it was.
    out = AppItem{*name, *icon, *pkg};
    return {};
}

} // namespace

bool isSafeIconName(std::string_view name) {
    // Refusing a leading dot rules out "." and "..", and the characters allowed below include no
    // slash, so a name stays a single file inside its folder.
    if (name.empty() || name.size() > kMaxIconName || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::optional<PromoFeed> parseFeed(std::string_view json, std::string& error, std::vector<std::string>* skipped) {
    if (json.size() > kMaxFeedBytes) {
        error = "the list is larger than " + std::to_string(kMaxFeedBytes) + " bytes";
        return std::nullopt;
    }
    auto doc = engine::parseJsonText(json, error, kMaxFeedDepth);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        error = "the list is not a JSON object";
        return std::nullopt;
    }
    PromoFeed feed;
    // The version may be absent, which leaves the feed's initial value; a present one that is text
    // or 1.5 fails the whole list.
    if (auto v = doc->find(KEY_VERSION); v != doc->end()) {
        if (!v->is_number_integer() || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) {
            error = "\"Version\" is not an integer";
            return std::nullopt;
        }
        feed.Version = v->get<int>();
    }
    if (auto games = doc->find(KEY_APPLIST); games != doc->end()) {
        if (!games->is_array()) {
            error = "\"games\" is not an array";
            return std::nullopt;
        }
        for (size_t i = 0; i < games->size(); ++i) {
            // Counts accepted entries, not positions, so rejected ones do not use up the
            // allowance.
            if (feed.Items.size() == kMaxFeedEntries) {
                if (skipped)
                    skipped->push_back("entries " + std::to_string(i) + " to " + std::to_string(games->size() - 1) +
                                       ": the list may hold " + std::to_string(kMaxFeedEntries) + " games");
                break;
            }
            AppItem item;
            const std::string why = rejectReason((*games)[i], item);
            if (why.empty())
                feed.Items.push_back(std::move(item));
            else if (skipped)
                skipped->push_back("entry " + std::to_string(i) + ": " + why);
        }
    }
    // The number of entries kept: five listed with two rejected gives 3. A list without the array
    // gives an empty feed, not an error.
    feed.AppsCount = int(feed.Items.size());
    return feed;
}

} // namespace game::promo

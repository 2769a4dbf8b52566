/*
 * Turns the settings JSON into a ServiceSettings in which a field keeps its default when its value
 * fails a check. parse() sends its lookups through Reader, which collects errors and remembers the
 * names asked for, so the closing sweep can report names that nothing read. loadFile() adds file
 * access and logging around parse(), and shipped() keeps the result of one load for the whole
 * process. The remaining lookups search the named id lists.
 */
#include "platform/services/ServiceSettings.hpp"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.hpp"
#include "platform/io/AppPaths.hpp"
#include "platform/io/JsonText.hpp"
#include "platform/services/UrlPolicy.hpp"

namespace engine {
namespace {
using nlohmann::json;

// Holds references to the parsed document and the caller's error list, so it must not outlive
// either. A getter leaves `out` untouched when the key is missing or its value is rejected, which
// is how defaults survive.
class Reader {
public:
    Reader(const json& root, const std::string& source, std::vector<std::string>& errors)
        : root_(root), source_(source), errors_(errors) {}

    // Records the name before looking for it, so a setting absent from the file still counts as
    // known. The result points into root_; null means there is nothing to read. A section that is
    // not an object is reported once, though several keys are read from it.
    const json* find(const std::string& section, const std::string& key) {
        known_.insert(section + "." + key);
        knownSections_.insert(section);
        auto s = root_.find(section);
        if (s == root_.end()) return nullptr;
        if (!s->is_object()) {
            if (badSections_.insert(section).second) fail(section, "must be an object");
            return nullptr;
        }
        auto v = s->find(key);
        return v == s->end() ? nullptr : &*v;
    }

    void text(const std::string& section, const std::string& key, std::string& out) {
        if (const json* v = find(section, key)) {
            if (v->is_string()) out = v->get<std::string>();
            else fail(section + "." + key, "must be a string");
        }
    }

    // `fetched`: the game requests or opens the address (a link put into a
    // share text is only shown to people).
    void url(const std::string& section, const std::string& key, std::string& out, bool fetched = true) {
        // Read into a local first: an address that fails the check never reaches `out`, and a
        // value of the wrong type, already reported by text(), ends here as empty without a second
        // error.
        std::string value;
        text(section, key, value);
        if (value.empty()) return;
        // The shipped file holds placeholders until real addresses are set:
        // one is no address at all, so nothing is ever asked of it.
        if (fetched && UrlPolicy::isPlaceholder(value)) out.clear();
        else if (UrlPolicy::isWebUrl(value)) out = value;
        else fail(section + "." + key, "must be an http or https address");
    }

    void flag(const std::string& section, const std::string& key, bool& out) {
        if (const json* v = find(section, key)) {
            if (v->is_boolean()) out = v->get<bool>();
            else fail(section + "." + key, "must be true or false");
        }
    }

    // Non-negative integers are compared as unsigned, because 18446744073709551615 seen as int64_t
    // would be -1 and pass. So 3000000000 is reported as out of range, and 3.5 as not an integer.
    void number(const std::string& section, const std::string& key, int& out) {
        if (const json* v = find(section, key)) {
            // A number past an int would otherwise wrap round to some other value.
            const bool fits = v->is_number_unsigned() ? v->get<std::uint64_t>() <= std::uint64_t(INT_MAX)
                                                      : v->is_number_integer() && v->get<std::int64_t>() >= INT_MIN &&
                                                            v->get<std::int64_t>() <= INT_MAX;
            if (fits) out = v->get<int>();
            else if (v->is_number_integer()) fail(section + "." + key, "is out of range");
            else fail(section + "." + key, "must be an integer");
        }
    }

    // All or nothing: one element that is not a string rejects the array and keeps the old list.
    void texts(const std::string& section, const std::string& key, std::vector<std::string>& out) {
        const json* v = find(section, key);
        if (!v) return;
        if (!v->is_array()) return fail(section + "." + key, "must be an array of strings");
        std::vector<std::string> list;
        for (const auto& e : *v) {
            if (!e.is_string()) return fail(section + "." + key, "must be an array of strings");
            list.push_back(e.get<std::string>());
        }
        out = std::move(list);
    }

    // Also all or nothing; the error names the first bad element by its zero-based index, as in
    // gameServices.achievements[2]. A missing title becomes empty, which makes titleOf() build one
    // from the name.
    void ids(const std::string& section, const std::string& key, std::vector<NamedId>& out) {
        const json* v = find(section, key);
        if (!v) return;
        const std::string field = section + "." + key;
        if (!v->is_array()) return fail(field, "must be an array of {\"name\", \"id\"} objects");
        std::vector<NamedId> list;
        for (size_t i = 0; i < v->size(); ++i) {
            const json& e = (*v)[i];
            if (!e.is_object() || !e.contains("name") || !e.contains("id") || !e["name"].is_string() ||
                !e["id"].is_string() || (e.contains("title") && !e["title"].is_string()))
                return fail(field + "[" + std::to_string(i) + "]",
                            "must be an object with string \"name\" and \"id\" (and a string \"title\" if any)");
            list.push_back({e["name"].get<std::string>(), e["id"].get<std::string>(), e.value("title", std::string())});
        }
        out = std::move(list);
    }

    void fail(const std::string& field, const std::string& what) { errors_.push_back(source_ + ": " + field + ": " + what); }

    // Names no reader asked for are most likely typos; "_" starts a comment.
    void reportUnknown() {
        // Has to run after the last read, since a setting read later would be reported as unknown.
        // A known section that is not an object is passed over below because find() has already
        // reported it.
        for (const auto& [section, value] : root_.items()) {
            if (section.rfind('_', 0) == 0) continue;
            if (!knownSections_.count(section)) {
                fail(section, "is not a known section; ignored");
                continue;
            }
            if (!value.is_object()) continue;
            for (const auto& [key, unused] : value.items())
                if (key.rfind('_', 0) != 0 && !known_.count(section + "." + key))
                    fail(section + "." + key, "is not a known setting; ignored");
        }
    }

private:
    const json& root_;
    std::string source_;
    std::vector<std::string>& errors_;
    std::set<std::string> badSections_;
    std::set<std::string> known_, knownSections_;
};

std::string lookup(const std::vector<NamedId>& list, const std::string& name) {
    for (const auto& n : list)
        if (n.name == name) return n.id;
    return {};
}
} // namespace

std::string ServiceSettings::achievementId(const std::string& name) const { return lookup(achievements, name); }
std::string ServiceSettings::leaderboardId(const std::string& name) const { return lookup(leaderboards, name); }

std::string ServiceSettings::titleOf(const std::string& id) const {
    for (const std::vector<NamedId>* list : {&achievements, &leaderboards})
        for (const NamedId& n : *list) {
            // An empty id matches nothing, so entries whose id is still unset do not lend their
            // title to it.
            if (n.id != id || id.empty()) continue;
            if (!n.title.empty()) return n.title;
            // Without a title, a name such as "leaderboard_best_time" loses its prefix, becomes
            // "best time" and ends as "Best time".
            std::string words = n.name;
            for (const char* prefix : {"achievement_", "leaderboard_"})
                if (words.starts_with(prefix)) words.erase(0, std::string(prefix).size());
            std::replace(words.begin(), words.end(), '_', ' ');
            // The cast matters: std::toupper is undefined for a negative char, which a UTF-8 byte
            // can be.
            if (!words.empty()) words[0] = char(std::toupper(static_cast<unsigned char>(words[0])));
            return words.empty() ? id : words;
        }
    return id;
}

ServiceSettings ServiceSettings::parse(const std::string& jsonText, const std::string& source, std::vector<std::string>& errors) {
    ServiceSettings s;
    std::string jsonError;
    const auto parsed = parseJsonText(jsonText, jsonError);
    // Text that does not parse and valid JSON of another kind, such as an array, both end here
    // with one error; only the first adds the parser's message in brackets.
    if (!parsed || !parsed->is_object()) {
        errors.push_back(source + ": not a JSON object" + (parsed ? std::string() : " (" + jsonError + ")") +
                         "; every service keeps its defaults");
        return s;
    }
    const json& root = *parsed;
    Reader r(root, source, errors);
    r.text("mobileAds", "bannerId", s.bannerId);
    r.text("mobileAds", "interstitialId", s.interstitialId);
    r.text("mobileAds", "rewardedId", s.rewardedId);
    r.flag("mobileAds", "childDirected", s.childDirected);

    r.text("videoAds", "gameId", s.videoAdsGameId);
    r.flag("videoAds", "testMode", s.videoAdsTestMode);
    r.text("videoAds", "defaultPlacement", s.defaultPlacement);
    r.text("videoAds", "rewardedPlacement", s.rewardedPlacement);

    r.text("adFreePeriod", "start", s.adFreeStart);
    r.number("adFreePeriod", "days", s.adFreeDays);

    r.text("gameServices", "applicationId", s.gameServicesAppId);
    r.ids("gameServices", "achievements", s.achievements);
    r.ids("gameServices", "leaderboards", s.leaderboards);

    r.text("social", "appId", s.socialAppId);
    r.texts("social", "permissions", s.socialPermissions);
    r.url("social", "achievementObjectUrl", s.socialAchievementObjectUrl, false);
    r.text("social", "consoleAppId", s.consoleAppId);
    r.text("social", "consoleTestRecipientId", s.consoleTestRecipientId);
    r.flag("social", "developerConsole", s.socialDeveloperConsole);

    // Checked in a local so that a malformed id is reported and the default stays; an empty one is
    // passed over silently.
    std::string pkg;
    r.text("store", "packageId", pkg);
    if (!pkg.empty()) {
        if (UrlPolicy::isPackageId(pkg)) s.packageId = pkg;
        else r.fail("store.packageId", "must be a dotted package id such as com.example.game");
    }
    r.url("store", "shareUrl", s.shareUrl, false);
    r.url("store", "storeWebPrefix", s.storeWebPrefix);

    r.url("promo", "moreAppsListUrl", s.moreAppsListUrl);
    r.url("promo", "crossPromoListUrl", s.crossPromoListUrl);
    r.url("promo", "imageHost", s.imageHost);
    r.url("promo", "mapTestPageUrl", s.mapTestPageUrl);
    r.flag("promo", "testPanel", s.promoTestPanel);
    r.reportUnknown();
    return s;
}

ServiceSettings ServiceSettings::loadFile(const std::filesystem::path& file) {
    // Binary mode hands the parser the file's bytes without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("Cannot read the service settings " + file.string() + "; no ad, game-service or store ids are set");
        return ServiceSettings{};
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    ServiceSettings s = parse(text.str(), file.string(), errors);
    for (const auto& e : errors) Log::error(e);
    return s;
}

const ServiceSettings& ServiceSettings::shipped() {
    // A function-local static: the first call loads the file, just once even when several threads
    // arrive together, and later edits to the file are not seen until the next start.
    static const ServiceSettings settings = loadFile(defaultFile());
    return settings;
}

std::filesystem::path ServiceSettings::defaultFile() {
    return AppPaths::contentPath("settings/services.json");
}

} // namespace engine

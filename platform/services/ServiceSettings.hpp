#pragma once
// Account ids and addresses of the outside services.
//
// They live in content/settings/services.json and are read once at start,
// never compiled in. A missing or malformed file, a value of the wrong type or
// an address that is not http(s) is reported with an error that names the
// file and the field; that field keeps its default (empty for every account
// id, so the service simply never fills) and the rest of the file still counts.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct NamedId {
    std::string name;  // the game's name for it, e.g. "achievement_pass_level_10"
    std::string id;    // the account's id for it
    std::string title; // what a player reads for it (optional)
};

struct ServiceSettings {
    // Mobile ads: both banners share one unit.
    std::string bannerId;
    std::string interstitialId;
    std::string rewardedId;
    bool childDirected = true;

    // Video ads.
    std::string videoAdsGameId;
    bool videoAdsTestMode = false;
    std::string defaultPlacement = "defaultZone";
    std::string rewardedPlacement = "rewardedVideoZone";

    // The ad-free period: its start, month/day/year with a 12-hour clock or
    // "first launch" (the player's own first launch), plus days.
    std::string adFreeStart = "12/16/2020 7:00:00 PM";
    int adFreeDays = 3;

    // Game services, in the order the game reports them.
    std::string gameServicesAppId;
    std::vector<NamedId> achievements;
    std::vector<NamedId> leaderboards;

    // Social network.
    std::string socialAppId;
    std::vector<std::string> socialPermissions;
    std::string socialAchievementObjectUrl;
    std::string consoleAppId;
    std::string consoleTestRecipientId;
    // The social developer console: a developer's switch, off for players.
    bool socialDeveloperConsole = false;

    // Store and sharing.
    std::string packageId;      // the game's own store package id
    std::string shareUrl;       // the store link put into share texts
    std::string storeWebPrefix; // a store link's package id is appended to this https address

    // Promotion feeds.
    std::string moreAppsListUrl;
    std::string crossPromoListUrl;
    std::string imageHost; // icons are fetched from imageHost + "/image/" + name
    std::string mapTestPageUrl;
    // The promotion tester's panel (it can delete every preference): a
    // developer's switch, off for players.
    bool promoTestPanel = false;

    // The id for a name in `achievements` / `leaderboards`, or "".
    std::string achievementId(const std::string& name) const;
    std::string leaderboardId(const std::string& name) const;
    // What a player reads for an achievement's or a board's id: its title,
    // else its name in words ("achievement_pass_level_10": "Pass level 10"),
    // else the id itself.
    std::string titleOf(const std::string& id) const;

    // Reads JSON text; every problem is appended to `errors` as
    // "<source>: <field>: <what>" (and nothing is logged).
    static ServiceSettings parse(const std::string& jsonText, const std::string& source, std::vector<std::string>& errors);
    // Reads the file and logs every problem as an error.
    static ServiceSettings loadFile(const std::filesystem::path& file);
    // content/settings/services.json of the build's content folder.
    static std::filesystem::path defaultFile();
    // The default file, read (and its problems logged) once per process.
    static const ServiceSettings& shipped();
};

} // namespace engine

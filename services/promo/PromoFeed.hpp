#pragma once
// The promotion list both promotion pages read: a JSON object with "Version"
// and "games", each game with "name", "pkg" and "icon" (other keys are
// ignored).
//
// The list comes from a server, so every entry is checked before the game
// uses it: "icon" names a file and is put into an address, so it must be a
// plain file name (letters, digits, '.', '_' and '-', not starting with a
// dot, at most 64 characters); "pkg" must be a dotted package id; "name" is a
// string of at most 80 bytes. An entry that fails is left out with a warning
// and the rest still count, so AppsCount is the number of usable entries.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::promo {

struct AppItem {
    std::string AppTitle; // "name"
    std::string IconUrl;  // "icon"
    std::string Id;       // "pkg"
};

struct PromoFeed {
    int Version = 0;
    int AppsCount = 0;
    std::vector<AppItem> Items;
};

inline constexpr const char* KEY_VERSION = "Version";
inline constexpr const char* KEY_APPLIST = "games";

// A list larger than this is not read (nor downloaded).
inline constexpr size_t kMaxFeedBytes = 256 * 1024;
// The entries a list may have: the pages show a screen or two of them, and
// every entry costs a download, a stored picture and a sprite. Later
// entries are left out.
inline constexpr size_t kMaxFeedEntries = 12;

// The list, or none with `error` saying why (text the JSON reader rejects,
// a value that is not an object, "games" that is not an array, "Version"
// that is not an integer). A missing "Version" reads as 0, missing "games"
// as no entries. Left-out entries are appended to `skipped` as
// "entry N: reason".
std::optional<PromoFeed> parseFeed(std::string_view json, std::string& error, std::vector<std::string>* skipped = nullptr);

// The checks on one entry's values.
bool isSafeIconName(std::string_view name);

} // namespace game::promo

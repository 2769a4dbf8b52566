#pragma once
// Which addresses the game may hand to the outside world.
//
// Links come from settings and from downloaded lists, so they are checked
// before anything opens or fetches them: only http and https go out, plus the
// store scheme ("market://details?id=<package>"), which is turned into the
// store's https page because a desktop has no store app to take it.
#include <optional>
#include <string>

namespace engine {

class UrlPolicy {
public:
    static constexpr const char* kStoreScheme = "market";
    static constexpr const char* kStorePrefix = "market://details?id=";

    // "http" or "https" (any case), followed by "://" and a host; no control
    // characters or spaces anywhere.
    static bool isWebUrl(const std::string& url);
    // A web address that stands for "not set": its host is a name reserved
    // never to exist (".invalid", ".example", ".test", example.com/.net/.org)
    // or an address reserved for documentation (192.0.2.0/24, 198.51.100.0/24,
    // 203.0.113.0/24). Nothing is ever requested from one, not even its name.
    static bool isPlaceholder(const std::string& url);
    // A dotted package id such as "com.example.game": letters, digits and
    // '_' in every part, no empty part.
    static bool isPackageId(const std::string& id);
    // The package id of a store link, or nothing when the link is not one or
    // its id is not a valid package id.
    static std::optional<std::string> storePackage(const std::string& url);
    // "market://details?id=" + id (for a valid id).
    static std::optional<std::string> storeLink(const std::string& packageId);
    // The address to open in a browser: web URLs as they are, store links
    // mapped onto `storeWebPrefix` + package id. Nothing when refused.
    static std::optional<std::string> browserUrl(const std::string& url, const std::string& storeWebPrefix);
};

} // namespace engine

/*
 * Sorts addresses into web pages, placeholders and store links, and rewrites store links into web
 * addresses. The web checks rest on the host that libcurl extracts, while store links are matched
 * by their prefix and package id. Nothing here opens or fetches an address; a refusal is an empty
 * optional or false.
 */
#include "platform/services/UrlPolicy.hpp"

#include <algorithm>
#include <cctype>

#include <curl/curl.h>

namespace engine {
namespace {
// Covers the space, the control characters below it and DEL. The unsigned char parameter matters:
// where char is signed, bytes from 0x80 up would be negative and count as bad too.
bool hasBadCharacter(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
} // namespace

namespace {
// The host of an http or https address as libcurl reads it, the address it
// will fetch (the scheme given, no guessing one; user and port left out), in
// lower case; nothing for any other address.
std::optional<std::string> webHost(const std::string& url) {
    if (url.empty() || url.size() > 4096 || hasBadCharacter(url)) return std::nullopt;
    // libcurl takes "http:///x" as the host "x"; an address that names no host
    // right after "://" is refused before it gets that far.
    const auto sep = url.find("://");
    if (sep == std::string::npos || sep + 3 >= url.size() || std::string("/?#").find(url[sep + 3]) != std::string::npos)
        return std::nullopt;
    CURLU* parsed = curl_url();
    if (!parsed) return std::nullopt;
    std::optional<std::string> out;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        // Both start as null because the host is not asked for when the scheme call fails, and
        // curl_free accepts null.
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            const std::string s = lower(scheme);
            if ((s == "http" || s == "https") && host[0] != '\0') out = lower(host);
        }
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return out;
}
} // namespace

bool UrlPolicy::isWebUrl(const std::string& url) { return webHost(url).has_value(); }

bool UrlPolicy::isPlaceholder(const std::string& url) {
    std::optional<std::string> found = webHost(url);
    if (!found) return false;
    // A full host name may end in a dot; without this trim "example.com." would miss the list
    // below.
    std::string host = *found;
    while (!host.empty() && host.back() == '.') host.pop_back();
    const auto endsWith = [&](const std::string& tail) {
        return host == tail || (host.size() > tail.size() && host.ends_with("." + tail));
    };
    for (const char* reserved : {"invalid", "example", "test", "example.com", "example.net", "example.org"})
        if (endsWith(reserved)) return true;
    for (const char* documentation : {"192.0.2.", "198.51.100.", "203.0.113."})
        if (host.starts_with(documentation)) return true;
    return false;
}

bool UrlPolicy::isPackageId(const std::string& id) {
    if (id.empty() || id.size() > 255) return false;
    // True at the start and right after a dot, so one flag refuses a leading dot, "a..b" and, at
    // the end, "a.".
    bool partEmpty = true;
    for (unsigned char c : id) {
        if (c == '.') {
            if (partEmpty) return false;
            partEmpty = true;
        } else if (std::isalnum(c) || c == '_') {
            partEmpty = false;
        } else {
            return false;
        }
    }
    return !partEmpty;
}

std::optional<std::string> UrlPolicy::storePackage(const std::string& url) {
    const std::string prefix = kStorePrefix;
    // Only the prefix ignores case; the id keeps its own. A link with nothing after the prefix is
    // refused.
    if (url.size() <= prefix.size() || lower(url.substr(0, prefix.size())) != prefix) return std::nullopt;
    std::string id = url.substr(prefix.size());
    if (!isPackageId(id)) return std::nullopt;
    return id;
}

std::optional<std::string> UrlPolicy::storeLink(const std::string& packageId) {
    if (!isPackageId(packageId)) return std::nullopt;
    return std::string(kStorePrefix) + packageId;
}

std::optional<std::string> UrlPolicy::browserUrl(const std::string& url, const std::string& storeWebPrefix) {
    if (isWebUrl(url)) return url;
    if (auto pkg = storePackage(url)) {
        // Checked only once a store link is found, so ordinary web pages open even when no store
        // prefix is set.
        if (!isWebUrl(storeWebPrefix)) return std::nullopt;
        return storeWebPrefix + *pkg;
    }
    return std::nullopt;
}

} // namespace engine

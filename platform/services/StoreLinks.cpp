/*
 * Turns a link or a package id into an address a browser can take, then hands it to launch. A
 * package id is first made into a store link and then follows the same path as other links; each
 * failure ends in one notOpened call and false.
 */
#include "platform/services/StoreLinks.hpp"

#include "platform/core/Log.hpp"
#include "platform/services/UrlPolicy.hpp"

namespace engine {

bool StoreLinks::openUrl(const std::string& url) {
    const bool storePage = url.rfind(UrlPolicy::kStorePrefix, 0) == 0;
    auto target = UrlPolicy::browserUrl(url, storeWebPrefix_);
    if (!target) {
        // A store link with a valid id gets here only when the web prefix is not a web address, so
        // the log names the setting, not the link.
        if (auto package = UrlPolicy::storePackage(url))
            Log::error("Cannot open the store page of " + *package +
                       ": no store web address is set (\"storeWebPrefix\" under \"store\" in the service settings)");
        else
            Log::error("Refused to open \"" + url + "\": only http, https and store links are opened");
        notOpened(storePage);
        return false;
    }
    if (launch(*target)) return true;
    notOpened(storePage);
    return false;
}

bool StoreLinks::openStorePage(const std::string& packageId) {
    auto link = UrlPolicy::storeLink(packageId);
    if (!link) {
        Log::error("Refused to open the store page of \"" + packageId + "\": not a package id");
        notOpened(true);
        return false;
    }
    return openUrl(*link);
}

} // namespace engine

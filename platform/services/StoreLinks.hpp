#pragma once
// Opening links: web pages and the store page of an app.
//
// Every link is checked first (UrlPolicy): http and https pages open as they
// are; a store link "market://details?id=<package>" or a package id opens the
// store's https page for that package; anything else (another scheme, a
// malformed package id, spaces or control characters) is refused with an
// error log and false. Implementations decide how an accepted address is
// opened (launch) and what the player is told when a link did not open.
#include <string>

namespace engine {

class StoreLinks {
public:
    explicit StoreLinks(std::string storeWebPrefix) : storeWebPrefix_(std::move(storeWebPrefix)) {}
    virtual ~StoreLinks() = default;

    bool openUrl(const std::string& url);
    bool openStorePage(const std::string& packageId);
    const std::string& storeWebPrefix() const { return storeWebPrefix_; }

protected:
    // Opens an address that passed the checks; false when it could not.
    virtual bool launch(const std::string& browserUrl) = 0;
    // Told when a link was refused or could not be opened (after its log line).
    virtual void notOpened(bool storePage) { (void)storePage; }

private:
    std::string storeWebPrefix_;
};

} // namespace engine

#pragma once
// Links on a desktop open in the player's browser through xdg-open, started
// directly (fork and exec, the address as its one argument, never through a
// shell). Headless runs (no SDL video) only log the address.
#include <functional>

#include "platform/services/StoreLinks.hpp"

namespace engine {

class DesktopStoreLinks : public StoreLinks {
public:
    // `launcher` replaces the browser start (tests); the default is openInBrowser.
    explicit DesktopStoreLinks(std::string storeWebPrefix, std::function<bool(const std::string&)> launcher = {});

    // Starts xdg-open with `url` as argv[1]; false when it cannot be started
    // or when there is no video session.
    static bool openInBrowser(const std::string& url);

protected:
    bool launch(const std::string& browserUrl) override;

private:
    std::function<bool(const std::string&)> launcher_;
};

} // namespace engine

#pragma once
// Links on a desktop open in the player's browser through xdg-open, started
// directly (fork and exec, the address as its one argument, never through a
// shell). Headless runs (no SDL video) only log the address. A link that did
// not open is told to the player as a notice (the log says why).
#include <functional>
#include <memory>

#include "platform/services/Notices.hpp"
#include "platform/services/StoreLinks.hpp"

namespace engine {

class DesktopStoreLinks : public StoreLinks {
public:
    // `launcher` replaces the browser start (tests); the default is openInBrowser.
    explicit DesktopStoreLinks(std::string storeWebPrefix, std::function<bool(const std::string&)> launcher = {},
                               std::shared_ptr<Notices> notices = {});

    static constexpr const char* kStoreNotOpened = "The store cannot be opened here";
    static constexpr const char* kPageNotOpened = "The page cannot be opened here";

    // Starts xdg-open with `url` as argv[1]; false when it cannot be started
    // or when there is no video session.
    static bool openInBrowser(const std::string& url);

protected:
    bool launch(const std::string& browserUrl) override;
    void notOpened(bool storePage) override;

private:
    std::function<bool(const std::string&)> launcher_;
    std::shared_ptr<Notices> notices_;
};

} // namespace engine

#pragma once
// The share sheet on a desktop: the text goes to the clipboard (when a video
// session is up; headless runs only log it) and a notice tells the player.
#include <functional>
#include <memory>

#include "platform/services/Notices.hpp"
#include "platform/services/ShareSheet.hpp"

namespace engine {

class DesktopShareSheet : public ShareSheet {
public:
    // `clipboard` puts text on the clipboard and says whether it could; the
    // default uses SDL when its video subsystem is running.
    explicit DesktopShareSheet(std::shared_ptr<Notices> notices, std::function<bool(const std::string&)> clipboard = {});
    void share(const ShareRequest& request) override;

    static bool sdlClipboard(const std::string& text);

private:
    std::shared_ptr<Notices> notices_;
    std::function<bool(const std::string&)> clipboard_;
};

} // namespace engine

/*
 * Logs shared text, tries to copy it to the clipboard, and tells the player by notice which of the
 * two they can use.
 */
#include "platform/services/DesktopShareSheet.hpp"

#include <SDL.h>

#include "platform/core/Log.hpp"

namespace engine {

DesktopShareSheet::DesktopShareSheet(std::shared_ptr<Notices> notices, std::function<bool(const std::string&)> clipboard)
    : notices_(std::move(notices)), clipboard_(clipboard ? std::move(clipboard) : sdlClipboard) {}

bool DesktopShareSheet::sdlClipboard(const std::string& text) {
    // SDL's clipboard belongs to its video subsystem, so without one this reports failure and
    // share() points to the log.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    // SDL returns 0 on success.
    return SDL_SetClipboardText(text.c_str()) == 0;
}

void DesktopShareSheet::share(const ShareRequest& request) {
    Log::info("Share \"" + request.subject + "\" (" + request.chooserTitle + "): " + request.text);
    if (clipboard_(request.text)) {
        if (notices_) notices_->post("Share text copied to the clipboard");
    } else if (notices_) {
        notices_->post("Sharing is not available here; the text is in the log");
    }
}

} // namespace engine

/*
 * Opens links through a launcher, by default one that starts xdg-open as a detached process. The
 * helper is located and its arguments are built before the first fork; the parent then waits only
 * for the short-lived middle process, whose exit code tells whether the second fork worked.
 * Failures are logged here, while notOpened() words the player's notice.
 */
#include "platform/services/DesktopStoreLinks.hpp"

#include <SDL.h>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/core/Log.hpp"

extern char** environ;

namespace engine {
namespace {
// The first executable "xdg-open" on PATH, resolved before forking so the
// child only has to exec.
std::string findOpener() {
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // For "/usr/bin:/bin", 13 characters long, start goes 0, 9, 14 and the loop ends.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        // Empty and relative entries are skipped, since they would depend on the current folder.
        if (!dir.empty() && dir[0] == '/') {
            std::string candidate = dir + "/xdg-open";
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return {};
}
} // namespace

DesktopStoreLinks::DesktopStoreLinks(std::string storeWebPrefix, std::function<bool(const std::string&)> launcher,
                                     std::shared_ptr<Notices> notices)
    : StoreLinks(std::move(storeWebPrefix)), launcher_(launcher ? std::move(launcher) : openInBrowser),
      notices_(std::move(notices)) {}

bool DesktopStoreLinks::launch(const std::string& browserUrl) { return launcher_(browserUrl); }

void DesktopStoreLinks::notOpened(bool storePage) {
    if (notices_) notices_->post(storePage ? kStoreNotOpened : kPageNotOpened);
}

bool DesktopStoreLinks::openInBrowser(const std::string& url) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::info("Would open in the browser: " + url);
        return false;
    }
    std::string opener = findOpener();
    if (opener.empty()) {
        Log::error("Cannot open " + url + ": xdg-open is not installed");
        return false;
    }
    // execve() wants writable, null-terminated strings. Making them before the fork spares the
    // child any allocation.
    std::vector<char> program(opener.begin(), opener.end());
    program.push_back('\0');
    std::vector<char> argument(url.begin(), url.end());
    argument.push_back('\0');
    char* argv[] = {program.data(), argument.data(), nullptr};

    // Fork twice so the browser helper is not our child: nothing to reap later.
    pid_t child = fork();
    if (child < 0) {
        Log::error("Cannot open " + url + ": fork failed");
        return false;
    }
    if (child == 0) {
        pid_t grandchild = fork();
        if (grandchild == 0) {
            execve(program.data(), argv, environ);
            // Reached only if execve() fails. _exit() skips the exit handlers and buffered output
            // copied from the game.
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        // A signal may interrupt the wait, which is then retried.
        if (errno != EINTR) {
            // Laid out like a normal exit with code 1, so the test below reads it as a failure.
            status = 1 << 8;
            break;
        }
    }
    bool started = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (started) Log::info("Opened in the browser: " + url);
    else Log::error("Cannot open " + url + ": xdg-open could not be started");
    return started;
}

} // namespace engine

/*
 * Works out the game's folders afresh on each call, from the environment, build constants and one
 * process-wide override. applyCommandLine passes its folder to setDataDir, and dataDir prefers
 * that override to the environment; the content side does not look at it. A mutex guards the
 * override, so a change affects later dataDir calls while paths already handed out stay as they
 * were.
 */
#include "platform/io/AppPaths.hpp"

#include "platform/core/Log.hpp"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::mutex& pathMutex() {
    static std::mutex m;
    return m;
}

// An empty optional means that no folder was set. Callers hold pathMutex() for as long as they use
// the reference.
std::optional<fs::path>& dataDirOverride() {
    static std::optional<fs::path> folder;
    return folder;
}

std::string envValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

fs::path homeDir() {
    std::string home = envValue("HOME");
    if (!home.empty()) return home;
    // No HOME (started from a service manager): ask the user database.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    // Reached only when HOME is unset or empty and the user database names no home either.
    return fs::temp_directory_path();
}

fs::path defaultDataDir() {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    fs::path xdg = envValue("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.is_absolute()) return xdg / AppPaths::kAppFolderName;
    return homeDir() / ".local" / "share" / AppPaths::kAppFolderName;
}

} // namespace

fs::path AppPaths::dataDir() {
    fs::path folder;
    {
        // The lock covers just the choice of folder; the disk work below runs on the local copy
        // without it.
        std::lock_guard<std::mutex> lock(pathMutex());
        folder = dataDirOverride().value_or(defaultDataDir());
    }
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) Log::error("Cannot create the data folder " + folder.string() + ": " + ec.message());
    }
    return folder;
}

void AppPaths::setDataDir(const fs::path& folder) {
    std::error_code ec;
    fs::path absolute = fs::absolute(folder, ec);
    std::lock_guard<std::mutex> lock(pathMutex());
    // If absolute() fails, the folder is kept as given. Normalising works on the text alone:
    // /a/b/../c becomes /a/c.
    dataDirOverride() = (ec ? folder : absolute).lexically_normal();
}

void AppPaths::clearDataDir() {
    std::lock_guard<std::mutex> lock(pathMutex());
    dataDirOverride().reset();
}

bool AppPaths::applyCommandLine(int argc, const char* const* argv) {
    static constexpr std::string_view kOption = "--data-dir";
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i] ? argv[i] : "";
        std::string_view value;
        if (arg == kOption) {
            if (i + 1 >= argc || !argv[i + 1] || argv[i + 1][0] == '\0') {
                Log::error("--data-dir needs a folder");
                return false;
            }
            // Steps over the folder so that the loop does not read it as an argument. When the
            // option is repeated, the last folder wins.
            value = argv[++i];
        } else if (arg.size() > kOption.size() && arg.substr(0, kOption.size() + 1) == "--data-dir=") {
            // The option has 10 characters, so the value starts at position 11; a bare
            // "--data-dir=" leaves it empty and is refused below.
            value = arg.substr(kOption.size() + 1);
        } else {
            continue;
        }
        if (value.empty()) {
            Log::error("--data-dir needs a folder");
            return false;
        }
        setDataDir(fs::path(std::string(value)));
    }
    return true;
}

fs::path AppPaths::contentDir() {
    std::string overridden = envValue("CANDY_GROVE_CONTENT");
    fs::path folder = overridden.empty() ? fs::path(GAME_CONTENT_DIR) : fs::path(overridden);
    std::error_code ec;
    fs::path absolute = fs::absolute(folder, ec);
    return (ec ? folder : absolute).lexically_normal();
}

fs::path AppPaths::contentPath(const fs::path& relative) {
    fs::path authored = contentDir() / relative;
    std::error_code ec;
    if (fs::exists(authored, ec)) return authored;
    fs::path generated = generatedDir() / relative;
    // When neither folder has it, the caller gets the path in the content folder.
    return fs::exists(generated, ec) ? generated : authored;
}

fs::path AppPaths::generatedDir() { return fs::path(GAME_GENERATED_DIR).lexically_normal(); }

} // namespace engine

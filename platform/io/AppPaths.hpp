#pragma once
// Where the game keeps its files.
//
// Data folder: the player's own files (preferences, downloads). It is
//   $XDG_DATA_HOME/candy-grove/ when XDG_DATA_HOME is an absolute path,
//   else ~/.local/share/candy-grove/, unless a folder was set at start
//   (the --data-dir option; tests set a fresh temporary folder). The folder
//   is created on first use.
// Content folder: the authored inputs shipped with the game (levels, data
//   sets, texts, service settings, art, sounds). The build's content/ folder,
//   unless CANDY_GROVE_CONTENT is set.
// Generated folder: assets the build produces (generated sounds). It stands
//   behind the content folder: a content file that is missing there is taken
//   from the generated folder when the build made it.
//
// Every read of game content goes through contentPath().
//
// All three are absolute paths. Call from the main thread.
#include <filesystem>

namespace engine {

class AppPaths {
public:
    // The data folder, created if missing. On failure to create it the path
    // is still returned (and an error logged); file operations on it then
    // fail on their own with their own error.
    static std::filesystem::path dataDir();

    // Uses this folder as the data folder from now on (made absolute).
    static void setDataDir(const std::filesystem::path& folder);
    // Back to the folder derived from the environment.
    static void clearDataDir();

    // Takes "--data-dir DIR" or "--data-dir=DIR" from the command line.
    // Returns false (with an error log) when the option is given without a
    // folder; other arguments are ignored.
    static bool applyCommandLine(int argc, const char* const* argv);

    static std::filesystem::path contentDir();
    // The file or folder `relative` of the game's content ("levels/1.json",
    // "l10n", "sounds/swap.wav"): inside the content folder, or inside the
    // generated folder when only the build made it.
    static std::filesystem::path contentPath(const std::filesystem::path& relative);
    static std::filesystem::path generatedDir();

    // Name of the game's folder under the XDG data home.
    static constexpr const char* kAppFolderName = "candy-grove";
};

} // namespace engine

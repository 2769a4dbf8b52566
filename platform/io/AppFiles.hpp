#pragma once
// Files of the data folder, by name.
//
// Every name is treated as coming from outside (a download, a stored
// value): it is a relative path of '/'-separated parts, each part non-empty,
// not "." or "..", without backslashes, NUL or other control characters, and
// it must not resolve outside the data folder through an existing symbolic
// link either. The preferences database and its companions
// ("prefs.sqlite3...") are off limits, so no name can overwrite the
// player's progress. A refused name is an error log and a failure result;
// nothing touches the disk.
//
// Writes go to a temporary file in the same folder that is flushed and then
// renamed over the target, so a crash leaves the old file or the new one,
// never half of one; the temporary files that earlier writes of ours left in
// that folder when they were cut short (older than two minutes) are removed
// first. Parent folders inside the data folder are created.
// Main thread or not: nothing here keeps state between calls.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AppFiles {
public:
    // The purely textual check (no disk access).
    static bool isSafeName(std::string_view name);

    // The full path of a name, or none (with an error log) when the name is
    // refused or would resolve outside the data folder.
    static std::optional<std::filesystem::path> resolve(std::string_view name);

    static std::optional<std::string> readText(std::string_view name);
    static std::optional<std::vector<std::uint8_t>> readBytes(std::string_view name);
    static bool writeText(std::string_view name, std::string_view text);
    static bool writeBytes(std::string_view name, std::span<const std::uint8_t> bytes);
    // The same rules inside another folder the game owns (the service
    // stand-ins keep their files where they are told; tests give each its own).
    static std::optional<std::string> readTextIn(const std::filesystem::path& folder, std::string_view name);
    static bool writeTextIn(const std::filesystem::path& folder, std::string_view name, std::string_view text);
    // A file meant for people and other tools as well (a level file the
    // editor saves), written the same way: it keeps the mode of the file it
    // replaces (0644 when new) instead of the data folder's private 0600.
    static bool writeSharedTextIn(const std::filesystem::path& folder, std::string_view name, std::string_view text);
    // A regular file of that name exists (false for refused names).
    static bool exists(std::string_view name);
    // True when no file of that name is left (also when there was none).
    static bool remove(std::string_view name);
};

} // namespace engine

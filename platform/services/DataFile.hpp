#pragma once
// Files the service stand-ins keep in the data folder.
//
// Names that come from outside (a downloaded list, a stored value, a setting)
// are checked before they touch the disk, by the same rule as AppFiles (no
// "." or ".." parts, no absolute paths, backslashes or control characters),
// so a name can never reach outside the folder it is resolved in. The stand-ins
// take their folder as a parameter so tests can give each its own.
//
// JSON stores are read and written through AppFiles inside the file's own
// folder: no link is followed out of it, each write goes to a unique
// temporary file that is flushed and renamed over the old one, so a crash
// mid-write leaves the previous copy and a planted "<name>.tmp" link is never
// written through. A store that cannot be
// read is moved aside as "<name>.corrupt" (kept for the player or a bug
// report) and the caller starts from empty.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class DataFile {
public:
    // folder / name, or nothing when the name is refused (logged as an error).
    static std::optional<std::filesystem::path> resolve(const std::filesystem::path& folder, const std::string& name);

    // The stored object, or an empty object when the file is missing. A file
    // that is not a JSON object is moved aside with an error log.
    static nlohmann::json readJsonObject(const std::filesystem::path& file);
    // Returns false (with an error log) when the file could not be written.
    static bool writeJson(const std::filesystem::path& file, const nlohmann::json& value);
};

} // namespace engine

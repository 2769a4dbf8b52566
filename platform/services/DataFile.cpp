#include "platform/services/DataFile.hpp"

#include <system_error>

#include "platform/core/Log.hpp"
#include "platform/io/AppFiles.hpp"
#include "platform/io/JsonText.hpp"

namespace engine {
namespace fs = std::filesystem;

std::optional<fs::path> DataFile::resolve(const fs::path& folder, const std::string& name) {
    if (!AppFiles::isSafeName(name)) {
        Log::error("Refused file name \"" + name + "\": only a plain name inside the data folder is allowed");
        return std::nullopt;
    }
    return folder / name;
}

nlohmann::json DataFile::readJsonObject(const fs::path& file) {
    const fs::path folder = file.parent_path();
    const std::string name = file.filename().string();
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) return nlohmann::json::object();
    // Unreadable (or a link out of the folder) is not corrupt: AppFiles has
    // said why, and the file stays in place for the next run.
    const auto text = AppFiles::readTextIn(folder, name);
    if (!text) return nlohmann::json::object();
    std::string why;
    auto value = parseJsonText(*text, why);
    if (value && value->is_object()) return std::move(*value);
    if (value) why = "not a JSON object";
    // An earlier damaged copy is kept too: the first free name of
    // <file>.corrupt, <file>.corrupt-2, ...
    fs::path aside = file;
    aside += ".corrupt";
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)) && n <= 1000; ++n) {
        aside = file;
        aside += ".corrupt-" + std::to_string(n);
    }
    // rename() moves the name itself, never what a link points at.
    fs::rename(file, aside, ec);
    Log::error("Cannot read " + file.string() + " (" + why + "); " +
               (ec ? "moving it to " + aside.string() + " failed: " + ec.message()
                   : "moved it to " + aside.string()) +
               " and starting afresh");
    return nlohmann::json::object();
}

bool DataFile::writeJson(const fs::path& file, const nlohmann::json& value) {
    // A unique temporary file, flushed and renamed over the old one; no link
    // at the name or on the way is followed out of the folder.
    return AppFiles::writeTextIn(file.parent_path(), file.filename().string(),
                                 value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

} // namespace engine

#include "platform/services/DataFile.hpp"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/Log.hpp"
#include "platform/io/AppFiles.hpp"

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
    std::error_code ec;
    if (!fs::exists(file, ec)) return nlohmann::json::object();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // Unreadable is not corrupt: leave it in place for the next run.
        Log::error("Cannot open " + file.string() + "; using an empty store for this run");
        return nlohmann::json::object();
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json value = nlohmann::json::parse(text.str(), nullptr, false);
    if (!value.is_discarded() && value.is_object()) return value;
    fs::path aside = file;
    aside += ".corrupt";
    fs::rename(file, aside, ec);
    Log::error("Cannot read " + file.string() + " (not a JSON object); moved it to " + aside.string() +
               (ec ? " failed: " + ec.message() : "") + " and starting afresh");
    return nlohmann::json::object();
}

bool DataFile::writeJson(const fs::path& file, const nlohmann::json& value) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    fs::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << value.dump(2) << '\n';
        out.flush();
        if (!out) {
            Log::error("Cannot write " + temp.string());
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        Log::error("Cannot replace " + file.string() + ": " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace engine

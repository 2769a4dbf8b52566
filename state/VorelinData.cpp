#include "state/VorelinData.hpp"

#include <optional>
#include <set>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/io/AppPaths.hpp"

namespace game {

namespace {
std::optional<engine::DataSet> opened;
std::filesystem::path overrideFile;
std::set<std::string> said;

// What the file was when it last failed to open: an open of the same file
// again would only say the same again.
struct FileStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> failedAs;

FileStamp stampOf(const std::filesystem::path& file) {
    std::error_code ec;
    FileStamp s;
    s.exists = std::filesystem::is_regular_file(file, ec);
    if (!s.exists) return s;
    s.size = std::filesystem::file_size(file, ec);
    s.written = std::filesystem::last_write_time(file, ec);
    return s;
}
} // namespace

const engine::DataSet* VorelinData::open() {
    if (opened) return &*opened;
    const FileStamp now = stampOf(file());
    if (failedAs && *failedAs == now) return nullptr;
    // The data-table package logs what exactly is wrong with the file.
    opened = overrideFile.empty() ? engine::DataSet::openNamed(name) : engine::DataSet::load(overrideFile);
    if (opened) {
        failedAs.reset();
        return &*opened;
    }
    failedAs = now;
    engine::Log::info(kOpenFailedLine);
    return nullptr;
}

void VorelinData::reportOnce(engine::LogLevel level, const std::string& line) {
    if (said.insert(line).second) engine::Log::write(level, line);
}

std::shared_ptr<const engine::DataItem> VorelinData::entry(const std::string& itemKey) {
    const engine::DataSet* set = open();
    if (!set) return nullptr;
    auto item = set->item(itemKey);
    // The status line the caller logs does not say what is missing, and a
    // set cut short or edited by hand reads well otherwise.
    if (!item)
        reportOnce(engine::LogLevel::Error,
                   "Data set " + file().string() + ": no item \"" + itemKey + "\"; its record holds only the stored values");
    return item;
}

std::filesystem::path VorelinData::file() {
    return overrideFile.empty() ? engine::AppPaths::contentPath("data") / (std::string(name) + ".json") : overrideFile;
}

void VorelinData::useFile(std::filesystem::path file) {
    overrideFile = std::move(file);
    opened.reset();
    failedAs.reset();
    said.clear();
}

void VorelinData::reset() {
    opened.reset();
    overrideFile.clear();
    failedAs.reset();
    said.clear();
}

} // namespace game

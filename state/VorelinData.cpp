#include "state/VorelinData.hpp"

#include <optional>

#include "platform/core/Log.hpp"
#include "platform/io/AppPaths.hpp"

namespace game {

namespace {
std::optional<engine::DataSet> opened;
std::filesystem::path overrideFile;
} // namespace

const engine::DataSet* VorelinData::open() {
    if (opened) return &*opened;
    // The data-table package logs what exactly is wrong with the file.
    opened = overrideFile.empty() ? engine::DataSet::openNamed(name) : engine::DataSet::load(overrideFile);
    if (opened) return &*opened;
    engine::Log::info(kOpenFailedLine);
    return nullptr;
}

std::shared_ptr<const engine::DataItem> VorelinData::entry(const std::string& itemKey) {
    const engine::DataSet* set = open();
    if (!set) return nullptr;
    auto item = set->item(itemKey);
    // The status line the caller logs does not say what is missing, and a
    // set cut short or edited by hand reads well otherwise.
    if (!item) {
        engine::Log::error("Data set " + file().string() + ": no item \"" + itemKey +
                           "\"; its record holds only the stored values");
    }
    return item;
}

std::filesystem::path VorelinData::file() {
    return overrideFile.empty() ? engine::AppPaths::contentPath("data") / (std::string(name) + ".json") : overrideFile;
}

void VorelinData::useFile(std::filesystem::path file) {
    overrideFile = std::move(file);
    opened.reset();
}

void VorelinData::reset() {
    opened.reset();
    overrideFile.clear();
}

} // namespace game

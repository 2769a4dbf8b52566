#include "state/VorelinData.hpp"

#include <optional>

#include "platform/core/Log.hpp"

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
    return set ? set->item(itemKey) : nullptr;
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

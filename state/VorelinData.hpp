#pragma once
// The game's data set "Vorelin_data" (content/data/Vorelin_data.json) and
// the fetch of its typed records.
//
// The set is read once and kept for the process. When it cannot be opened
// (missing or broken file) the failure is logged with the status line
// kOpenFailedLine, and the next open tries the file again once it has
// changed (the same file would only fail again). A fetch always
// hands back a usable record: when the set is not open or has no such item
// the record holds the stored values over false, 0 and empty lists, and the
// caller is told (found = false) so it can log its own line.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/io/DataSet.hpp"

namespace game {

class VorelinData {
public:
    static constexpr const char* name = "Vorelin_data";
    static constexpr const char* kOpenFailedLine =
        "Status: Something went wrong. Initialising the data set failed: the data-table manager was not initialised!";
    static constexpr const char* kFetchFailedLine = "Status: Something went wrong. Couldn't load Read Scene data!";

    // The opened set, or null after logging kOpenFailedLine.
    static const engine::DataSet* open();
    // The item's entry; null when the set is not open or lacks the item.
    static std::shared_ptr<const engine::DataItem> entry(const std::string& itemKey);

    // A fresh record of the item (see above). `found` tells whether the set
    // had the item.
    template <class T>
    static std::unique_ptr<T> fetch(const std::string& itemKey, bool* found = nullptr) {
        auto record = std::make_unique<T>();
        const auto item = open() ? entry(itemKey) : nullptr;
        if (item) record->LoadFromDict(itemKey, item.get());
        else record->LoadFromSavedData(itemKey);
        if (found) *found = item != nullptr;
        return record;
    }

    // The file the set is read from, for messages.
    static std::filesystem::path file();
    // Every screen fetches its own copy of a record, and each copy meets the
    // same faults of the set and of the stored values: each is said once a
    // process (again after reset).
    static void reportOnce(engine::LogLevel level, const std::string& line);
    // Reads the set from this file instead of the content folder (tests).
    static void useFile(std::filesystem::path file);
    // Forgets the opened set and any file set with useFile.
    static void reset();
};

} // namespace game

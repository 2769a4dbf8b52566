#pragma once
// A data set: the game's table of default records, authored as JSON.
//
// File format (content/data/<name>.json):
//
//   {
//     "name": "Vorelin_data",
//     "doc": "optional: what the set is for",
//     "items": [
//       {
//         "key": "global_item",
//         "doc": "optional",
//         "fields": [
//           {"name": "coin_count", "type": "int", "default": 3000,
//            "doc": "optional: why this default"},
//           {"name": "level_infos", "type": "int_list_list", "default": []}
//         ]
//       }
//     ]
//   }
//
// Types: "int" (32-bit), "float", "bool" (true/false), "string", and the
// lists "int_list", "float_list", "bool_list", "string_list" and
// "int_list_list" (a list of int lists). Every field needs a default of its
// type. Item keys and field names are non-empty; item keys are unique in the
// set and field names in their item, and no two fields may share a stored
// key ("<item key>_<field name>"). Members other than the ones above are
// refused, so a misspelt "defualt" cannot silently fall back to zero.
//
// A file that breaks any rule is refused as a whole: the load answers none
// and logs an error naming the file, the item and the field.
#include "platform/io/DataRecord.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataSet {
public:
    static std::optional<DataSet> load(const std::filesystem::path& file, std::string* error = nullptr);
    // The set named `name` in the content folder (data/<name>.json); its
    // "name" must match.
    static std::optional<DataSet> openNamed(const std::string& name, std::string* error = nullptr);
    // `source` names the text in error messages.
    static std::optional<DataSet> parse(std::string_view jsonText, const std::string& source,
                                        std::string* error = nullptr);

    const std::string& name() const { return name_; }
    const std::string& doc() const { return doc_; }
    const std::vector<std::shared_ptr<const DataItem>>& items() const { return items_; }
    bool hasItem(std::string_view key) const { return item(key) != nullptr; }
    // None for a key the set does not have.
    std::shared_ptr<const DataItem> item(std::string_view key) const;

    // A fresh record of the item (see DataRecord); none, with an error log,
    // when the set has no such item.
    std::optional<DataRecord> fetch(std::string_view itemKey) const;

    // Deletes the stored values of every field of every item (other
    // preferences stay), in one transaction. Records already fetched keep
    // their values; fetch again to see the defaults.
    bool restoreDefaults() const;
    // The same for one item; false with an error log for an unknown item.
    bool restoreDefaults(std::string_view itemKey) const;

private:
    friend class DataSetParser;
    std::string name_;
    std::string doc_;
    std::vector<std::shared_ptr<const DataItem>> items_;
};

} // namespace engine

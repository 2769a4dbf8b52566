#pragma once
// One item of a data set: its key and its fields with their defaults.
//
// Items are immutable once loaded and shared (by shared_ptr) between the
// data set and every record fetched from it, so a record stays valid after
// its data set is gone.
#include "platform/io/FieldValue.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DataField {
    std::string name;
    FieldType type = FieldType::Int;
    FieldValue defaultValue;
    std::string doc;
};

class DataItem {
public:
    DataItem(std::string key, std::string doc, std::vector<DataField> fields);

    const std::string& key() const { return key_; }
    const std::string& doc() const { return doc_; }
    // In the order of the data-set file.
    const std::vector<DataField>& fields() const { return fields_; }
    // None for a name the item does not have.
    const DataField* field(std::string_view name) const;
    // Position in fields(), -1 for an unknown name.
    int indexOf(std::string_view name) const;

    // "<item key>_<field name>": where the field's value is stored.
    std::string storedKey(std::string_view fieldName) const;
    std::vector<std::string> storedKeys() const;

    // Deletes the stored value of every field, all at once, so the next
    // fetch reads the defaults. Records already fetched keep their values.
    bool restoreDefaults() const;

private:
    std::string key_;
    std::string doc_;
    std::vector<DataField> fields_;
    std::map<std::string, int, std::less<>> index_;
};

} // namespace engine

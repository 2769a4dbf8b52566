/*
 * Finds fields by name through an index built once in the constructor, and derives the preference
 * keys their values are stored under.
 */
#include "platform/io/DataItem.hpp"

#include "platform/io/Prefs.hpp"

namespace engine {

DataItem::DataItem(std::string key, std::string doc, std::vector<DataField> fields)
    : key_(std::move(key)), doc_(std::move(doc)), fields_(std::move(fields)) {
    // Reads fields_, as the parameter has already been moved from. The index holds positions in
    // that vector, and emplace keeps the first of two equal names.
    for (std::size_t i = 0; i < fields_.size(); ++i) index_.emplace(fields_[i].name, static_cast<int>(i));
}

const DataField* DataItem::field(std::string_view name) const {
    const int i = indexOf(name);
    return i < 0 ? nullptr : &fields_[static_cast<std::size_t>(i)];
}

int DataItem::indexOf(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? -1 : it->second;
}

std::string DataItem::storedKey(std::string_view fieldName) const {
    std::string k = key_;
    k += '_';
    k += fieldName;
    return k;
}

std::vector<std::string> DataItem::storedKeys() const {
    std::vector<std::string> keys;
    keys.reserve(fields_.size());
    for (const DataField& f : fields_) keys.push_back(storedKey(f.name));
    return keys;
}

bool DataItem::restoreDefaults() const { return Prefs::deleteKeys(storedKeys()); }

} // namespace engine

/*
 * Builds a record in three layers: the data set's value for each registered field, the stored
 * preference over it, then the record's own checks. LoadFromDict lays the first and goes on to
 * LoadFromSavedData, which lays the second and ends in checkLoadedValues, where a derived record
 * calls keepInRange or keepShape. The repairs fall back on the data set value remembered in the
 * first layer, so a record has to pass through LoadFromDict for them to have it.
 */
#include "state/DataSetItem.hpp"

#include <algorithm>
#include <memory>
#include <variant>

#include "platform/core/Log.hpp"
#include "platform/io/DataRecord.hpp"
#include "platform/io/Prefs.hpp"
#include "state/VorelinData.hpp"

namespace game {

namespace {
std::string zeroWords(engine::FieldType type) {
    switch (type) {
    case engine::FieldType::Bool: return "false";
    case engine::FieldType::String: return "an empty text";
    case engine::FieldType::Int:
    case engine::FieldType::Float: return "0";
    default: return "an empty list";
    }
}
} // namespace

// A null entry gives every field its zero value without a message per field; the two reports below
// concern only an entry that exists.
void DataSetItem::LoadFromDict(const std::string& itemKey, const engine::DataItem* entry) {
    Key = itemKey;
    for (StoredFieldBase* f : fields_) {
        const engine::DataField* authored = entry ? entry->field(f->name()) : nullptr;
        // The set is authored for these records; a gap is a broken install.
        if (entry && !authored)
            VorelinData::reportOnce(engine::LogLevel::Error, "Data set item " + itemKey + " has no field " + f->name() +
                                                                 "; using " + zeroWords(f->type()));
        if (authored && authored->type != f->type())
            VorelinData::reportOnce(engine::LogLevel::Warning,
                                    "Data set field " + itemKey + "." + f->name() + " is " +
                                        std::string(engine::fieldTypeName(authored->type)) + ", the game reads it as " +
                                        std::string(engine::fieldTypeName(f->type())) + "; using " +
                                        (engine::isList(f->type()) ? "an empty list" : "a zero value"));
        // No conversion is tried: an authored Float for an Int field counts as missing and yields
        // 0.
        const bool fits = authored && authored->type == f->type();
        f->setDataSetValue(fits ? authored->defaultValue : engine::zeroValue(f->type()));
        // The field must hold its default before the store is read, because LoadFromSavedData
        // passes the current values on as defaults.
        f->fromValue(f->dataSetValue());
    }
    LoadFromSavedData(itemKey);
}

void DataSetItem::LoadFromSavedData(const std::string& itemKey) {
    Key = itemKey;
    // The data-table package reads the store over "defaults"; here the
    // defaults are the values the fields hold now, so an absent key keeps them.
    std::vector<engine::DataField> current;
    current.reserve(fields_.size());
    for (const StoredFieldBase* f : fields_) current.push_back({f->name(), f->type(), f->toValue(), ""});
    const engine::DataRecord stored =
        engine::DataRecord::fetch(std::make_shared<const engine::DataItem>(Key, "", std::move(current)));
    for (StoredFieldBase* f : fields_)
        if (const engine::FieldValue* v = stored.value(f->name())) f->fromValue(*v);
    // Comes last because the checks judge the merged values; it reaches the derived record's
    // override.
    checkLoadedValues();
}

// Deletion comes first, since the reload overlays whatever the store still holds. The reload runs
// even when deletion fails; the result then tells the caller that old values may have stayed.
bool DataSetItem::ResetAll() {
    std::vector<std::string> keys;
    keys.reserve(fields_.size());
    for (const StoredFieldBase* f : fields_) keys.push_back(f->storedKey());
    const bool deleted = engine::Prefs::deleteKeys(keys);
    LoadFromDict(Key, VorelinData::entry(Key).get());
    return deleted;
}

void DataSetItem::warnRepaired(const StoredFieldBase& field, const std::string& what) const {
    // With the set unreadable and nothing stored, the zero value is the set's
    // fault, already said: the store holds nothing to blame.
    if (!engine::Prefs::hasKey(field.storedKey()) && !VorelinData::open()) return;
    VorelinData::reportOnce(engine::LogLevel::Warning, "Stored value of " + field.storedKey() + " " + what);
}

// For a range of 0 to 7, a stored 9 with an authored 0 becomes 0 and the store is blamed. An
// authored 12 cannot serve as the replacement: it is clamped to 7 and reported as an error of the
// data set.
void DataSetItem::keepInRange(Stored<int>& field, int lo, int hi) {
    const int v = field.get();
    if (v >= lo && v <= hi) return;
    const std::string range = std::to_string(lo) + ".." + std::to_string(hi);
    const int* authored = std::get_if<int>(&field.dataSetValue());
    if (authored && *authored >= lo && *authored <= hi) {
        warnRepaired(field, std::to_string(v) + " is outside " + range + "; using the data set's value");
        field.fromValue(field.dataSetValue());
        return;
    }
    // The data set's own value is out of range: a hand-edited default would
    // otherwise stand (-4 hearts on the map) with the blame on the store.
    if (engine::Prefs::hasKey(field.storedKey())) warnRepaired(field, std::to_string(v) + " is outside " + range);
    const int d = authored ? *authored : lo;
    const int kept = std::clamp(d, lo, hi);
    VorelinData::reportOnce(engine::LogLevel::Error, "Data set " + VorelinData::file().string() + ": item \"" + Key +
                                                         "\", field \"" + field.name() + "\": " + std::to_string(d) +
                                                         " is outside " + range + "; " + std::to_string(kept) + " is used");
    field.fromValue(kept);
}

// With size 4 and range 0 to 1, a list {1, 5} grows to four entries, the last two from the data
// set, and then its 5 is replaced as well. A list that is too long just loses its tail.
void DataSetItem::keepShape(StoredList<int>& field, std::size_t size, int lo, int hi) {
    const auto* authored = std::get_if<engine::IntList>(&field.dataSetValue());
    // The authored list may itself be short or out of range, so the lower bound is the last
    // resort.
    auto fallback = [&](std::size_t i) {
        const int d = authored && i < authored->size() ? (*authored)[i] : lo;
        return d >= lo && d <= hi ? d : lo;
    };
    std::vector<int>& list = *field;
    bool repaired = false;
    if (list.size() != size) {
        warnRepaired(field, "has " + std::to_string(list.size()) + " entries, not " + std::to_string(size) +
                                    "; the rest comes from the data set");
        repaired = true;
        const std::size_t kept = list.size();
        list.resize(size);
        for (std::size_t i = kept; i < size; ++i) list[i] = fallback(i);
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] >= lo && list[i] <= hi) continue;
        if (!repaired)
            warnRepaired(field, "has entries outside " + std::to_string(lo) + ".." + std::to_string(hi) +
                                    "; those take the data set's entries");
        repaired = true;
        list[i] = fallback(i);
    }
}

// Both bool values are valid, so only the length is checked; an entry the data set lacks becomes
// false.
void DataSetItem::keepShape(StoredList<bool>& field, std::size_t size) {
    std::vector<bool>& list = *field;
    if (list.size() == size) return;
    warnRepaired(field, "has " + std::to_string(list.size()) + " entries, not " + std::to_string(size) +
                            "; the rest comes from the data set");
    const auto* authored = std::get_if<engine::BoolList>(&field.dataSetValue());
    const std::size_t kept = list.size();
    list.resize(size);
    for (std::size_t i = kept; i < size; ++i) list[i] = authored && i < authored->size() && (*authored)[i];
}

} // namespace game

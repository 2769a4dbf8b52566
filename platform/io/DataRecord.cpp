/*
 * Keeps one item's field values in a vector that runs parallel to the item's field list, so a
 * position found by name serves both. fetch builds a record and fills it through reload, which
 * reads each field from the preferences or takes its default. Typed getters and setters go through
 * checkedIndex, which compares the requested type with the declared one before a value is touched.
 * Setters write to the store first and then change the copy. readStored and writeStored must agree
 * on how each type is stored.
 */
#include "platform/io/DataRecord.hpp"

#include "platform/core/Log.hpp"
#include "platform/io/LogText.hpp"
#include "platform/io/Prefs.hpp"

namespace engine {

namespace {

std::string fieldLabel(const DataItem& item, std::string_view field) {
    return quotedForLog(item.key() + "." + std::string(field));
}

// What the store holds for a field, or its default.
FieldValue readStored(const DataItem& item, const DataField& field) {
    const std::string key = item.storedKey(field.name);
    PrefsStore& store = Prefs::store();
    const auto kind = store.kindOf(key);
    // Nothing is stored under this key, the normal case for a field never set, so the default is
    // taken without a log line.
    if (!kind) return field.defaultValue;
    switch (field.type) {
    case FieldType::Int: return store.getInt(key, std::get<int>(field.defaultValue));
    case FieldType::Float: return store.getFloat(key, std::get<float>(field.defaultValue));
    case FieldType::Bool:
        // Bools are stored as the integers 1 and 0. Only 1 reads as true, so a stored 2 gives
        // false.
        return FieldValue(std::in_place_type<bool>, store.getInt(key, std::get<bool>(field.defaultValue) ? 1 : 0) == 1);
    case FieldType::String: return store.getString(key, std::get<std::string>(field.defaultValue));
    default: break;
    }
    if (*kind != PrefKind::String) {
        // Let the store word the kind mismatch; it answers the default.
        store.getString(key);
        return field.defaultValue;
    }
    // Lists are stored as encoded text. Text that does not decode as this field's type gives no
    // list, and the default is used after a warning.
    if (auto list = decodeList(store.getString(key), field.type)) return std::move(*list);
    Log::warning("Stored value of " + fieldLabel(item, field.name) + " does not fit type " +
                 std::string(fieldTypeName(field.type)) + "; using the default");
    return field.defaultValue;
}

// The counterpart of readStored: a change to how a type is written here needs the same change
// there, or stored values no longer read back. The result is false when the store refuses the
// write.
bool writeStored(const std::string& key, const FieldValue& value) {
    switch (typeOf(value)) {
    case FieldType::Int: return Prefs::setInt(key, std::get<int>(value));
    case FieldType::Float: return Prefs::setFloat(key, std::get<float>(value));
    case FieldType::Bool: return Prefs::setInt(key, std::get<bool>(value) ? 1 : 0);
    case FieldType::String: return Prefs::setString(key, std::get<std::string>(value));
    default: return Prefs::setString(key, encodeList(value));
    }
}

// get() returns a reference, so a failed read needs an object that outlives the call. One constant
// per type serves them all: 0, false, an empty string or an empty list.
template <typename T>
const T& emptyOf() {
    static const T empty{};
    return empty;
}

} // namespace

// A missing item is replaced by one without fields, so the other methods can use item_ without a
// null test. The values are still empty here; fetch must call reload before the record is handed
// out.
DataRecord::DataRecord(std::shared_ptr<const DataItem> item) : item_(std::move(item)) {
    if (!item_) {
        Log::error("A record was fetched without an item; it has no fields");
        item_ = std::make_shared<const DataItem>("", "", std::vector<DataField>{});
    }
}

DataRecord DataRecord::fetch(std::shared_ptr<const DataItem> item) {
    DataRecord record(std::move(item));
    record.reload();
    return record;
}

void DataRecord::reload() {
    values_.clear();
    values_.reserve(item_->fields().size());
    // Pushes in field order, which keeps values_[i] the value of fields()[i]; every index lookup
    // depends on this.
    for (const DataField& f : item_->fields()) values_.push_back(readStored(*item_, f));
}

// The action is the verb for the log line, such as "read" or "set". Callers must test for -1
// before they index values_.
int DataRecord::checkedIndex(std::string_view field, FieldType type, const char* action) const {
    const int i = item_->indexOf(field);
    if (i < 0) {
        Log::error(std::string("Cannot ") + action + " " + fieldLabel(*item_, field) + ": the item has no such field");
        return -1;
    }
    const FieldType actual = item_->fields()[static_cast<std::size_t>(i)].type;
    if (actual != type) {
        Log::error(std::string("Cannot ") + action + " " + fieldLabel(*item_, field) + " as " +
                   std::string(fieldTypeName(type)) + ": it is " + std::string(fieldTypeName(actual)));
        return -1;
    }
    return i;
}

// T and the type argument must name the same kind of value: checkedIndex tests only the argument,
// and std::get throws when the variant holds something else.
template <typename T>
const T& DataRecord::get(std::string_view field, FieldType type) const {
    const int i = checkedIndex(field, type, "read");
    return i < 0 ? emptyOf<T>() : std::get<T>(values_[static_cast<std::size_t>(i)]);
}

int DataRecord::getInt(std::string_view f) const { return get<int>(f, FieldType::Int); }
float DataRecord::getFloat(std::string_view f) const { return get<float>(f, FieldType::Float); }
bool DataRecord::getBool(std::string_view f) const { return get<bool>(f, FieldType::Bool); }
// The reference points into this record, as with the list getters, so a later set, restore or
// reload changes or ends what it refers to.
const std::string& DataRecord::getString(std::string_view f) const { return get<std::string>(f, FieldType::String); }
const IntList& DataRecord::getIntList(std::string_view f) const { return get<IntList>(f, FieldType::IntList); }
const FloatList& DataRecord::getFloatList(std::string_view f) const { return get<FloatList>(f, FieldType::FloatList); }
const BoolList& DataRecord::getBoolList(std::string_view f) const { return get<BoolList>(f, FieldType::BoolList); }
const StringList& DataRecord::getStringList(std::string_view f) const {
    return get<StringList>(f, FieldType::StringList);
}
const IntListList& DataRecord::getIntListList(std::string_view f) const {
    return get<IntListList>(f, FieldType::IntListList);
}

// Unlike the typed getters, an unknown name is not logged. The pointer must not be kept across
// reload or restoreDefaults, which rebuild the vector.
const FieldValue* DataRecord::value(std::string_view field) const {
    const int i = item_->indexOf(field);
    return i < 0 ? nullptr : &values_[static_cast<std::size_t>(i)];
}

bool DataRecord::setValue(std::string_view field, FieldValue value) {
    const int i = checkedIndex(field, typeOf(value), "set");
    if (i < 0) return false;
    // The write comes before the move, which would leave nothing to store. Its result is kept for
    // the caller, while the copy takes the value either way.
    const bool stored = writeStored(item_->storedKey(field), value);
    values_[static_cast<std::size_t>(i)] = std::move(value);
    return stored;
}

// Numbers and bools name their variant alternative outright, so no implicit conversion between
// them can decide the type that setValue checks.
bool DataRecord::setInt(std::string_view f, int v) { return setValue(f, FieldValue(std::in_place_type<int>, v)); }
bool DataRecord::setFloat(std::string_view f, float v) { return setValue(f, FieldValue(std::in_place_type<float>, v)); }
bool DataRecord::setBool(std::string_view f, bool v) { return setValue(f, FieldValue(std::in_place_type<bool>, v)); }
bool DataRecord::setString(std::string_view f, std::string v) { return setValue(f, std::move(v)); }
bool DataRecord::setIntList(std::string_view f, IntList v) { return setValue(f, std::move(v)); }
bool DataRecord::setFloatList(std::string_view f, FloatList v) { return setValue(f, std::move(v)); }
bool DataRecord::setBoolList(std::string_view f, BoolList v) { return setValue(f, std::move(v)); }
bool DataRecord::setStringList(std::string_view f, StringList v) { return setValue(f, std::move(v)); }
bool DataRecord::setIntListList(std::string_view f, IntListList v) { return setValue(f, std::move(v)); }

bool DataRecord::restoreDefault(std::string_view field) {
    const int i = item_->indexOf(field);
    if (i < 0) {
        Log::error("Cannot restore " + fieldLabel(*item_, field) + ": the item has no such field");
        return false;
    }
    const DataField& f = item_->fields()[static_cast<std::size_t>(i)];
    const bool deleted = Prefs::deleteKey(item_->storedKey(f.name));
    // The copy goes back to the default even if the deletion was refused; the result tells the
    // caller which of the two happened.
    values_[static_cast<std::size_t>(i)] = f.defaultValue;
    return deleted;
}

bool DataRecord::restoreDefaults() {
    const bool deleted = item_->restoreDefaults();
    // Takes the defaults from the item instead of calling reload, which would bring the old values
    // back if the deletion had failed.
    values_.clear();
    for (const DataField& f : item_->fields()) values_.push_back(f.defaultValue);
    return deleted;
}

} // namespace engine

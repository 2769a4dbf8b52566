/*
 * Maps each field to one preferences key and converts between its typed value and what the store
 * can hold. Bools are written as 0 or 1 and lists as one encoded string.
 */
#include "state/StoredField.hpp"

#include "platform/io/Prefs.hpp"
#include "state/DataSetItem.hpp"

namespace game {

StoredFieldBase::StoredFieldBase(DataSetItem& owner, const char* name, engine::FieldType type)
    : owner_(owner), name_(name), type_(type), dataSetValue_(engine::zeroValue(type)) {
    owner_.addField(this);
}

std::string StoredFieldBase::storedKey() const { return owner_.Key + "_" + name_; }

bool StoredFieldBase::reset() {
    engine::Prefs::deleteKey(storedKey());
    // The key is already gone, so this copy and a later fetch agree on the data set's value. A
    // list field gets a new list object here.
    fromValue(dataSetValue_);
    return true;
}

bool StoredFieldBase::write(const engine::FieldValue& value) const {
    const std::string key = storedKey();
    switch (engine::typeOf(value)) {
    case engine::FieldType::Int: return engine::Prefs::setInt(key, std::get<int>(value));
    case engine::FieldType::Bool: return engine::Prefs::setInt(key, std::get<bool>(value) ? 1 : 0);
    case engine::FieldType::String: return engine::Prefs::setString(key, std::get<std::string>(value));
    case engine::FieldType::Float: return engine::Prefs::setFloat(key, std::get<float>(value));
    default: return engine::Prefs::setString(key, engine::encodeList(value));
    }
}

engine::FieldValue StoredFieldBase::currentStoredValue() const {
    engine::PrefsStore& store = engine::Prefs::store();
    const std::string key = storedKey();
    const auto kind = store.kindOf(key);
    if (kind == engine::PrefKind::Int && type_ == engine::FieldType::Int) return store.getInt(key);
    if (kind == engine::PrefKind::Int && type_ == engine::FieldType::Bool)
        return engine::FieldValue(std::in_place_type<bool>, store.getInt(key) == 1);
    if (kind == engine::PrefKind::String && type_ == engine::FieldType::String) return store.getString(key);
    // Reached when the key is absent, when the stored kind does not fit the field, such as a
    // string under an int field, and for every list.
    return dataSetValue_;
}

} // namespace game

#pragma once
// A record: a value copy of one data-set item's fields.
//
// Fetching builds a fresh copy: every field takes the value stored under
// "<item key>_<field name>" in the preferences (Prefs), or the data set's
// default when nothing usable is stored (a stored value of the wrong kind
// or a list that does not decode is logged as a warning and skipped).
// Copies do not see each other: a change through one copy reaches the store
// and records fetched later, not the copies already made.
//
// Every setter stores the new value at once and updates this copy. It
// writes even when this copy already holds the value, because another copy
// may have stored something else since this one was fetched; skipping the
// write would silently lose the player's change. A setter answers false when
// the store refused the write (the copy still takes the value, so the
// running game stays consistent) or when the field is unknown or of another
// type (error log, nothing changes).
//
// Reading an unknown field, or a field as the wrong type, logs an error and
// answers false, 0, "" or an empty list.
#include "platform/io/DataItem.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataRecord {
public:
    // The item's fields from the store over their defaults.
    static DataRecord fetch(std::shared_ptr<const DataItem> item);

    const std::string& itemKey() const { return item_->key(); }
    const DataItem& item() const { return *item_; }
    bool hasField(std::string_view field) const { return item_->indexOf(field) >= 0; }
    std::string storedKey(std::string_view field) const { return item_->storedKey(field); }

    int getInt(std::string_view field) const;
    float getFloat(std::string_view field) const;
    bool getBool(std::string_view field) const;
    const std::string& getString(std::string_view field) const;
    const IntList& getIntList(std::string_view field) const;
    const FloatList& getFloatList(std::string_view field) const;
    const BoolList& getBoolList(std::string_view field) const;
    const StringList& getStringList(std::string_view field) const;
    const IntListList& getIntListList(std::string_view field) const;
    // The raw value; none for an unknown field.
    const FieldValue* value(std::string_view field) const;

    bool setInt(std::string_view field, int value);
    bool setFloat(std::string_view field, float value);
    bool setBool(std::string_view field, bool value);
    bool setString(std::string_view field, std::string value);
    // Lists are always written whole.
    bool setIntList(std::string_view field, IntList value);
    bool setFloatList(std::string_view field, FloatList value);
    bool setBoolList(std::string_view field, BoolList value);
    bool setStringList(std::string_view field, StringList value);
    bool setIntListList(std::string_view field, IntListList value);
    // Any type; the value's type must be the field's.
    bool setValue(std::string_view field, FieldValue value);

    // Deletes the field's stored value and gives this copy the default
    // again; the default is not written. False for an unknown field.
    bool restoreDefault(std::string_view field);
    // The same for every field of the item, deleted in one transaction.
    bool restoreDefaults();
    // Reads every field again from the store over the defaults.
    void reload();

private:
    explicit DataRecord(std::shared_ptr<const DataItem> item);

    template <typename T>
    const T& get(std::string_view field, FieldType type) const;
    // Index of the field when it exists and has the type; -1 after an error log.
    int checkedIndex(std::string_view field, FieldType type, const char* action) const;

    std::shared_ptr<const DataItem> item_;
    std::vector<FieldValue> values_;
};

} // namespace engine

#pragma once
// Base of the typed records of the data set "Vorelin_data".
//
// A record takes its values from the data set's entry for its item, then
// overlays what the preferences store holds under "<Key>_<field name>", then
// checks the result against its own rules (list sizes, ranges): a stored
// value that breaks them is logged and the data set's value is used instead,
// so no later reader indexes out of bounds. The repaired value is not written
// back; the player's next change stores over it.
//
// Records are fetched through VorelinData; every fetch is a fresh copy and
// copies do not see each other. Fields register themselves here in
// declaration order, so a record is neither copied nor moved.
#include <string>
#include <vector>

#include "platform/io/DataItem.hpp"
#include "state/StoredField.hpp"

namespace game {

class DataSetItem {
public:
    // The item key the record was loaded under; the prefix of its stored keys.
    std::string Key;

    DataSetItem() = default;
    explicit DataSetItem(std::string key) : Key(std::move(key)) {}
    virtual ~DataSetItem() = default;
    DataSetItem(const DataSetItem&) = delete;
    DataSetItem& operator=(const DataSetItem&) = delete;

    // Every field from the entry (false, 0, "" or an empty list for a name the
    // entry lacks or gives with another type), then LoadFromSavedData.
    virtual void LoadFromDict(const std::string& itemKey, const engine::DataItem* entry);
    // Every field takes its stored value, or keeps its current one when
    // nothing usable is stored; then the record's checks.
    virtual void LoadFromSavedData(const std::string& itemKey);
    // Deletes every stored key of the record and loads the data set's values
    // again, with new list objects.
    bool ResetAll();

    const std::vector<StoredFieldBase*>& fields() const { return fields_; }

protected:
    // The record's rules for stored values; called at the end of every load.
    virtual void checkLoadedValues() {}

    // A stored int outside lo..hi takes the data set's value.
    void keepInRange(Stored<int>& field, int lo, int hi);
    // Makes the list `size` long (missing entries from the data set's list,
    // else `lo`) and puts the data set's entry in place of any entry outside
    // lo..hi. One warning per repaired list.
    void keepShape(StoredList<int>& field, std::size_t size, int lo, int hi);
    void keepShape(StoredList<bool>& field, std::size_t size);
    void warnRepaired(const StoredFieldBase& field, const std::string& what) const;

private:
    friend class StoredFieldBase;
    void addField(StoredFieldBase* field) { fields_.push_back(field); }
    std::vector<StoredFieldBase*> fields_;
};

} // namespace game

#pragma once
// The fields of a data-set record (see DataSetItem).
//
// A field knows its name, its type and the data set's value for it (what a
// reset brings back); its stored key is the record's Key, "_" and the name.
//
// Stored<T> (int, bool, std::string) reads like the value and stores on
// assignment. It writes when this copy or the store holds another value:
// a copy fetched before another copy changed the store still writes the
// player's choice, so a setting turned off in one screen and on again in
// another ends up on.
//
// StoredList<E> holds a shared list (std::shared_ptr<std::vector<E>>) that
// mirrors may share by reference; callers change it in place and then save
// it whole. Loading and resetting give the field a new list object, so
// holders of the old one no longer share it. A fetched record never has a
// null list: a list the data set lacks is empty.
#include <memory>
#include <string>
#include <vector>

#include "platform/io/FieldValue.hpp"

namespace game {

class DataSetItem;

class StoredFieldBase {
public:
    StoredFieldBase(DataSetItem& owner, const char* name, engine::FieldType type);
    virtual ~StoredFieldBase() = default;
    StoredFieldBase(const StoredFieldBase&) = delete;
    StoredFieldBase& operator=(const StoredFieldBase&) = delete;

    const char* name() const { return name_; }
    engine::FieldType type() const { return type_; }
    std::string storedKey() const;

    // The data set's value (false, 0, "" or an empty list when it has none).
    const engine::FieldValue& dataSetValue() const { return dataSetValue_; }
    void setDataSetValue(engine::FieldValue value) { dataSetValue_ = std::move(value); }

    virtual engine::FieldValue toValue() const = 0;
    // In memory only; a list field gets a new list object.
    virtual void fromValue(const engine::FieldValue& value) = 0;

    // Deletes the stored key and takes the data set's value again (not written).
    bool reset();
    // Takes what the store holds now, else the data set's value, without
    // logging; for a scalar copy that must follow writes made through others.
    void refresh() { fromValue(currentStoredValue()); }

protected:
    bool write(const engine::FieldValue& value) const;
    // Whether a fresh fetch would see this value.
    bool storeHolds(const engine::FieldValue& value) const { return currentStoredValue() == value; }
    // The value a fresh fetch would see: the stored one when it is of the
    // field's kind, else the data set's. Lists read as the data set's.
    engine::FieldValue currentStoredValue() const;

private:
    DataSetItem& owner_;
    const char* name_;
    engine::FieldType type_;
    engine::FieldValue dataSetValue_;
};

template <class T> struct FieldTypeOf;
template <> struct FieldTypeOf<int> { static constexpr auto value = engine::FieldType::Int; };
template <> struct FieldTypeOf<bool> { static constexpr auto value = engine::FieldType::Bool; };
template <> struct FieldTypeOf<std::string> { static constexpr auto value = engine::FieldType::String; };
template <> struct FieldTypeOf<std::vector<int>> { static constexpr auto value = engine::FieldType::IntList; };
template <> struct FieldTypeOf<std::vector<bool>> { static constexpr auto value = engine::FieldType::BoolList; };
template <> struct FieldTypeOf<std::vector<std::vector<int>>> {
    static constexpr auto value = engine::FieldType::IntListList;
};

template <class T>
class Stored final : public StoredFieldBase {
public:
    Stored(DataSetItem& owner, const char* name) : StoredFieldBase(owner, name, FieldTypeOf<T>::value) {}

    const T& get() const { return value_; }
    operator const T&() const { return value_; }
    Stored& operator=(T value) {
        set(std::move(value));
        return *this;
    }
    // False when the store refused the write (this copy still takes the value).
    bool set(T value) {
        const engine::FieldValue asValue(std::in_place_type<T>, value);
        if (value == value_ && storeHolds(asValue)) return true;
        value_ = std::move(value);
        return write(asValue);
    }

    engine::FieldValue toValue() const override { return engine::FieldValue(std::in_place_type<T>, value_); }
    void fromValue(const engine::FieldValue& v) override {
        if (auto* p = std::get_if<T>(&v)) value_ = *p;
    }

private:
    T value_{};
};

template <class E>
class StoredList final : public StoredFieldBase {
public:
    using List = std::vector<E>;

    StoredList(DataSetItem& owner, const char* name)
        : StoredFieldBase(owner, name, FieldTypeOf<List>::value), list_(std::make_shared<List>()) {}

    List& operator*() const { return *list_; }
    List* operator->() const { return list_.get(); }
    // The list object itself, for mirrors that share it.
    const std::shared_ptr<List>& shared() const { return list_; }

    // Writes the whole current list.
    bool save() const { return write(toValue()); }

    engine::FieldValue toValue() const override { return engine::FieldValue(std::in_place_type<List>, *list_); }
    void fromValue(const engine::FieldValue& v) override {
        auto* p = std::get_if<List>(&v);
        list_ = std::make_shared<List>(p ? *p : List{});
    }

private:
    std::shared_ptr<List> list_;
};

} // namespace game

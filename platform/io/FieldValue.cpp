/*
 * Converts data-set field values between JSON, the FieldValue variant and stored text. Authored
 * and stored JSON both go through one dispatcher, which picks a strict converter by FieldType; the
 * two paths differ only in whether the integers 1 and 0 may stand for bools. Failure travels up as
 * an empty optional, so one unfit element refuses the whole list. The enum order, the name table
 * and the variant's alternatives must stay in step, because positions are cast between them.
 */
#include "platform/io/FieldValue.hpp"

#include <array>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/io/JsonText.hpp"

namespace engine {
using nlohmann::json;

namespace {

// Indexed by the FieldType number, so a new type needs its name at the same position here as in
// the enum.
constexpr std::array<std::string_view, 9> kTypeNames = {
    "int", "float", "bool", "string", "int_list", "float_list", "bool_list", "string_list", "int_list_list"};

std::optional<int> intFrom(const json& j) {
    if (!j.is_number_integer()) return std::nullopt;
    // The unsigned case comes first because a value above the int64 range would wrap when read as
    // signed: 18446744073709551615 would turn into -1 and pass the range check below.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<float> floatFrom(const json& j) {
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    // The range is tested before narrowing, so 1e39 gives none instead of an undefined cast. The
    // negated form also refuses NaN, for which both comparisons are false.
    if (!(d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(d);
}

// Authored bools are JSON booleans; stored ones may also be the 1/0 ints.
std::optional<bool> boolFrom(const json& j, bool acceptInts) {
    if (j.is_boolean()) return j.get<bool>();
    // An integer other than 1 reads as false, not as a mismatch: 2 gives false, while 1.0 is no
    // integer and gives none.
    if (acceptInts && j.is_number_integer())
        return j.is_number_unsigned() ? j.get<std::uint64_t>() == 1 : j.get<std::int64_t>() == 1;
    return std::nullopt;
}

template <typename T, typename Convert>
std::optional<std::vector<T>> listFrom(const json& j, Convert convert) {
    if (!j.is_array()) return std::nullopt;
    std::vector<T> out;
    out.reserve(j.size());
    for (const json& e : j) {
        auto v = convert(e);
        // All or nothing: [1, \"2\"] as an int list gives none, while [] gives an empty list.
        if (!v) return std::nullopt;
        out.push_back(std::move(*v));
    }
    return out;
}

template <typename T>
std::optional<FieldValue> wrap(std::optional<T> v) {
    if (!v) return std::nullopt;
    // T must be exactly one of the variant's alternatives, since the index chosen here is what
    // typeOf later reports.
    return FieldValue(std::move(*v));
}

std::optional<FieldValue> fromJson(const json& j, FieldType type, bool stored) {
    switch (type) {
    case FieldType::Int: return wrap(intFrom(j));
    case FieldType::Float: return wrap(floatFrom(j));
    case FieldType::Bool: return wrap(boolFrom(j, stored));
    case FieldType::String:
        if (!j.is_string()) return std::nullopt;
        return FieldValue(j.get<std::string>());
    case FieldType::IntList: return wrap(listFrom<int>(j, intFrom));
    case FieldType::FloatList: return wrap(listFrom<float>(j, floatFrom));
    case FieldType::BoolList: return wrap(listFrom<bool>(j, [stored](const json& e) { return boolFrom(e, stored); }));
    case FieldType::StringList:
        return wrap(listFrom<std::string>(j, [](const json& e) -> std::optional<std::string> {
            if (!e.is_string()) return std::nullopt;
            return e.get<std::string>();
        }));
    case FieldType::IntListList:
        return wrap(listFrom<std::vector<int>>(j, [](const json& e) { return listFrom<int>(e, intFrom); }));
    }
    return std::nullopt;
}

} // namespace

// at() throws std::out_of_range for a number cast to FieldType that has no name.
std::string_view fieldTypeName(FieldType type) { return kTypeNames.at(static_cast<std::size_t>(type)); }

std::optional<FieldType> fieldTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kTypeNames.size(); ++i)
        if (kTypeNames[i] == name) return static_cast<FieldType>(i);
    return std::nullopt;
}

FieldType typeOf(const FieldValue& value) { return static_cast<FieldType>(value.index()); }

bool isList(FieldType type) {
    return type != FieldType::Int && type != FieldType::Float && type != FieldType::Bool && type != FieldType::String;
}

FieldValue zeroValue(FieldType type) {
    switch (type) {
    case FieldType::Int: return 0;
    case FieldType::Float: return 0.0f;
    case FieldType::Bool: return false;
    case FieldType::String: return std::string();
    case FieldType::IntList: return IntList{};
    case FieldType::FloatList: return FloatList{};
    case FieldType::BoolList: return BoolList{};
    case FieldType::StringList: return StringList{};
    case FieldType::IntListList: return IntListList{};
    }
    return 0;
}

std::optional<FieldValue> valueFromJson(const json& j, FieldType type) { return fromJson(j, type, false); }

std::string encodeList(const FieldValue& list) {
    json j = json::array();
    std::visit(
        [&j](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Bools are pushed as ints, so {true, false} becomes [1,0]. A scalar matches neither
            // branch and leaves the empty array, written as \"[]\".
            if constexpr (std::is_same_v<T, BoolList>) {
                for (bool b : v) j.push_back(b ? 1 : 0);
            } else if constexpr (!std::is_same_v<T, int> && !std::is_same_v<T, float> && !std::is_same_v<T, bool> &&
                                 !std::is_same_v<T, std::string>) {
                j = v;
            }
        },
        list);
    // Invalid UTF-8 in a string list is replaced rather than thrown at the caller.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<FieldValue> decodeList(std::string_view text, FieldType type) {
    if (!isList(type)) return std::nullopt;
    std::string error;
    const auto j = parseJsonText(text, error);
    if (!j) return std::nullopt;
    // Passing true for stored lets a bool list accept the 1/0 form that encodeList writes.
    return fromJson(*j, type, true);
}

} // namespace engine

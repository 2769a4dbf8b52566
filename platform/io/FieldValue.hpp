#pragma once
// The value types a data-set field can have, and how they are written.
//
// In the data-set file a value is plain JSON (3000, 1.5, true, "0",
// [1, 2], [[0, 0, 1]]). In the preferences store scalars keep their own
// kinds (an int or a bool as an int pref, bool 1 or 0; a float as a float
// pref; a string as a string pref) and every list is one string pref holding
// the list as compact JSON: "[1,2,3]", "[[0,0,1],[3,1200,2]]", "[\"a\"]".
// Bool lists are written as 1/0 like scalar bools and read back as true only
// for 1 (true/false are accepted too).
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// The order matches the alternatives of FieldValue.
enum class FieldType { Int, Float, Bool, String, IntList, FloatList, BoolList, StringList, IntListList };

using IntList = std::vector<int>;
using FloatList = std::vector<float>;
using BoolList = std::vector<bool>;
using StringList = std::vector<std::string>;
using IntListList = std::vector<std::vector<int>>;

using FieldValue = std::variant<int, float, bool, std::string, IntList, FloatList, BoolList, StringList, IntListList>;

// Names used in the data-set file: "int", "float", "bool", "string",
// "int_list", "float_list", "bool_list", "string_list", "int_list_list".
std::string_view fieldTypeName(FieldType type);
std::optional<FieldType> fieldTypeFromName(std::string_view name);

FieldType typeOf(const FieldValue& value);
bool isList(FieldType type);
// false, 0, 0.0, "" or an empty list.
FieldValue zeroValue(FieldType type);

// A value of the type from authored JSON; none when the JSON does not fit
// (3.5 for an int, "3" for an int, 1 for a bool, an int beyond 32 bits).
std::optional<FieldValue> valueFromJson(const nlohmann::json& json, FieldType type);

// The stored text of a list value, and back. Decoding answers none when the
// text is not a list of the type.
std::string encodeList(const FieldValue& list);
std::optional<FieldValue> decodeList(std::string_view text, FieldType type);

} // namespace engine

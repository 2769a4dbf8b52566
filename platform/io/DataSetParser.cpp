/*
 * Checks a data-set text from the top down and builds the set only from parts that pass. parse
 * decodes the JSON and calls readSet, which calls readItem for each item, which in turn calls
 * readField for each field. Each reader records a fault through fail and returns an empty or false
 * result, and its caller then stops at once without adding a message. The text of the first fault
 * is what parse gives back.
 */
#include "platform/io/DataSetParser.hpp"

#include "platform/io/JsonText.hpp"
#include "platform/io/LogText.hpp"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace engine {
using nlohmann::json;

namespace {
std::string itemLabel(const std::string& key) { return "item " + quotedForLog(key); }
std::string fieldLabel(const std::string& itemKey, const std::string& name) {
    return itemLabel(itemKey) + ", field " + quotedForLog(name);
}
// A short picture of a refused value; whole lists would swamp the message.
std::string shortDump(const json& j) {
    // Invalid UTF-8 is replaced, because the library's default is to throw. A dump of 61
    // characters or more is cut to 57 plus three dots, so at most 60 remain.
    std::string s = j.dump(-1, ' ', false, json::error_handler_t::replace);
    return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}
} // namespace

std::optional<DataSet> DataSetParser::parse(std::string_view jsonText, const std::string& source,
                                            std::string& error) {
    DataSetParser parser(source);
    try {
        std::string jsonError;
        auto root = parseJsonText(jsonText, jsonError);
        if (!root) {
            parser.fail("", "not valid JSON: " + jsonError);
            error = parser.error_;
            return std::nullopt;
        }
        // Filled step by step by readSet. On a fault it is dropped with whatever it holds, so
        // callers never see half a set.
        DataSet set;
        if (parser.readSet(*root, set)) return set;
    } catch (const std::exception& e) {
        // The checks above should leave nothing to throw; never let a
        // surprise take the game down over a data file.
        parser.fail("", std::string("unreadable: ") + e.what());
    }
    // Reached after a refusal by readSet and after an exception. The error argument is written
    // only on failure.
    error = parser.error_;
    return std::nullopt;
}

// An empty place means the set as a whole. For the second item the text reads "Data set x.json:
// item #2: must be an object".
void DataSetParser::fail(const std::string& where, const std::string& what) {
    if (!error_.empty()) return; // the first fault is the one worth reading
    error_ = "Data set " + source_ + ": " + (where.empty() ? "" : where + ": ") + what;
}

// Checks names only; whether a member is present and has the right type is left to the caller. The
// object test must come before this call.
bool DataSetParser::onlyMembers(const json& object, std::initializer_list<const char*> allowed,
                                const std::string& where) {
    for (const auto& [name, value] : object.items()) {
        bool known = false;
        for (const char* a : allowed) known = known || name == a;
        if (!known) {
            fail(where, "unknown member " + quotedForLog(name));
            return false;
        }
    }
    return true;
}

bool DataSetParser::readSet(const json& root, DataSet& set) {
    if (!root.is_object()) {
        fail("", "the top level must be an object");
        return false;
    }
    if (!onlyMembers(root, {"name", "doc", "items"}, "")) return false;
    // contains() goes first because operator[] on a constant json object requires the key to
    // exist. The same order is kept for the other members.
    if (!root.contains("name") || !root["name"].is_string() || root["name"].get<std::string>().empty()) {
        fail("", "missing \"name\" (a non-empty string)");
        return false;
    }
    if (root.contains("doc") && !root["doc"].is_string()) {
        fail("", "\"doc\" must be a string");
        return false;
    }
    if (!root.contains("items") || !root["items"].is_array()) {
        fail("", root.contains("items") ? "\"items\" must be a list" : "missing \"items\" (a list)");
        return false;
    }
    set.name_ = root["name"].get<std::string>();
    // value() supplies the empty string when "doc" is absent, but throws for one of another type,
    // which is why the type was tested above.
    set.doc_ = root.value("doc", std::string());

    std::set<std::string> itemKeys;
    // Unique item keys are not enough: item "a" with field "b_c" and item "a_b" with field "c"
    // both store under "a_b_c", and each would overwrite the other's value. The map remembers
    // which field claimed a stored key first.
    std::map<std::string, std::string> storedKeyOwner;
    std::size_t position = 0;
    for (const json& entry : root["items"]) {
        auto item = readItem(entry, position++);
        if (!item) return false;
        if (!itemKeys.insert(item->key()).second) {
            fail(itemLabel(item->key()), "duplicate item key");
            return false;
        }
        for (const DataField& f : item->fields()) {
            const std::string stored = item->storedKey(f.name);
            const std::string owner = fieldLabel(item->key(), f.name);
            // On a clash emplace leaves the earlier entry alone, so it->second names the field
            // that already has the key.
            auto [it, fresh] = storedKeyOwner.emplace(stored, owner);
            if (!fresh) {
                fail(owner, "stored key " + quotedForLog(stored) + " is also the stored key of " + it->second);
                return false;
            }
        }
        set.items_.push_back(std::move(item));
    }
    return true;
}

// Positions count from 0 and are shown from 1. They identify the item only until its key is known;
// later messages use the key.
std::shared_ptr<const DataItem> DataSetParser::readItem(const json& entry, std::size_t position) {
    const std::string where = "item #" + std::to_string(position + 1);
    if (!entry.is_object()) {
        fail(where, "must be an object");
        return nullptr;
    }
    if (!entry.contains("key") || !entry["key"].is_string() || entry["key"].get<std::string>().empty()) {
        fail(where, "missing \"key\" (a non-empty string)");
        return nullptr;
    }
    const std::string key = entry["key"].get<std::string>();
    if (!onlyMembers(entry, {"key", "doc", "fields"}, itemLabel(key))) return nullptr;
    if (entry.contains("doc") && !entry["doc"].is_string()) {
        fail(itemLabel(key), "\"doc\" must be a string");
        return nullptr;
    }
    if (!entry.contains("fields") || !entry["fields"].is_array()) {
        fail(itemLabel(key), "missing \"fields\" (a list)");
        return nullptr;
    }
    std::vector<DataField> fields;
    std::set<std::string> names;
    std::size_t fieldPosition = 0;
    for (const json& f : entry["fields"]) {
        auto field = readField(f, key, fieldPosition++);
        if (!field) return nullptr;
        // DataItem looks fields up by name and would find only the first of two equal ones, so a
        // repeated name is refused here.
        if (!names.insert(field->name).second) {
            fail(fieldLabel(key, field->name), "duplicate field");
            return nullptr;
        }
        fields.push_back(std::move(*field));
    }
    return std::make_shared<const DataItem>(key, entry.value("doc", std::string()), std::move(fields));
}

// The type must be settled before the default, since the default is converted according to it. An
// absent default is a fault and is not replaced by zero.
std::optional<DataField> DataSetParser::readField(const json& entry, const std::string& itemKey,
                                                  std::size_t position) {
    const std::string where = itemLabel(itemKey) + ", field #" + std::to_string(position + 1);
    if (!entry.is_object()) {
        fail(where, "must be an object");
        return std::nullopt;
    }
    if (!entry.contains("name") || !entry["name"].is_string() || entry["name"].get<std::string>().empty()) {
        fail(where, "missing \"name\" (a non-empty string)");
        return std::nullopt;
    }
    DataField field;
    field.name = entry["name"].get<std::string>();
    const std::string label = fieldLabel(itemKey, field.name);
    if (!onlyMembers(entry, {"name", "type", "default", "doc"}, label)) return std::nullopt;
    if (!entry.contains("type") || !entry["type"].is_string()) {
        fail(label, "missing \"type\"");
        return std::nullopt;
    }
    const auto type = fieldTypeFromName(entry["type"].get<std::string>());
    if (!type) {
        fail(label, "unknown type " + quotedForLog(entry["type"].get<std::string>()));
        return std::nullopt;
    }
    field.type = *type;
    if (!entry.contains("default")) {
        fail(label, "missing \"default\"");
        return std::nullopt;
    }
    // The result has to hold the alternative that belongs to field.type: DataRecord later takes
    // the default out with std::get for that type. A default that does not fit, such as a string
    // for an int, gives no value.
    auto value = valueFromJson(entry["default"], field.type);
    if (!value) {
        fail(label, "default " + shortDump(entry["default"]) + " does not fit type " +
                        std::string(fieldTypeName(field.type)));
        return std::nullopt;
    }
    field.defaultValue = std::move(*value);
    if (entry.contains("doc") && !entry["doc"].is_string()) {
        fail(label, "\"doc\" must be a string");
        return std::nullopt;
    }
    field.doc = entry.value("doc", std::string());
    return field;
}

} // namespace engine

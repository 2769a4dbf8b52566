/*
 * Turns a JSON file into a data set and hands out its items and records. openNamed checks the name
 * and calls load, load reads the text and calls parse, and parse leaves the format rules to
 * DataSetParser. A failure at any stage goes through refuse, which logs it and ends the chain with
 * an empty result.
 */
#include "platform/io/DataSet.hpp"

#include "platform/core/Log.hpp"
#include "platform/io/AppFiles.hpp"
#include "platform/io/AppPaths.hpp"
#include "platform/io/DataSetParser.hpp"
#include "platform/io/LogText.hpp"
#include "platform/io/Prefs.hpp"

#include <fstream>
#include <iterator>

namespace engine {

namespace {
// Returns the empty optional so that callers can log, report and leave in one statement. A null
// error pointer means the caller does not want the text.
std::optional<DataSet> refuse(const std::string& message, std::string* error) {
    Log::error(message);
    if (error) *error = message;
    return std::nullopt;
}
} // namespace

std::optional<DataSet> DataSet::parse(std::string_view jsonText, const std::string& source, std::string* error) {
    std::string message;
    auto set = DataSetParser::parse(jsonText, source, message);
    if (!set) return refuse(message, error);
    return set;
}

std::optional<DataSet> DataSet::load(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    // A folder at this path is refused as well, with the same message.
    if (!std::filesystem::is_regular_file(file, ec))
        return refuse("Data set " + file.string() + ": no such file", error);
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) return refuse("Data set " + file.string() + ": cannot read the file", error);
    return parse(text, file.string(), error);
}

std::optional<DataSet> DataSet::openNamed(const std::string& name, std::string* error) {
    // The name becomes part of a path, so it gets the same check as any
    // file name from outside.
    if (!AppFiles::isSafeName(name) || name.find('/') != std::string::npos)
        return refuse("Data set " + quotedForLog(name) + ": not a usable data-set name", error);
    const auto file = AppPaths::contentPath("data") / (name + ".json");
    auto set = load(file, error);
    // The name inside the file must equal the one asked for: a.json that calls itself "b" is
    // refused, although it parsed correctly.
    if (set && set->name() != name)
        return refuse("Data set " + file.string() + ": it calls itself " + quotedForLog(set->name()) +
                          ", expected " + quotedForLog(name),
                      error);
    return set;
}

// Searches in file order. The shared pointer keeps the item alive even after the set is gone.
std::shared_ptr<const DataItem> DataSet::item(std::string_view key) const {
    for (const auto& i : items_)
        if (i->key() == key) return i;
    return nullptr;
}

std::optional<DataRecord> DataSet::fetch(std::string_view itemKey) const {
    auto found = item(itemKey);
    if (!found) {
        Log::error("Data set " + quotedForLog(name_) + " has no item " + quotedForLog(itemKey));
        return std::nullopt;
    }
    return DataRecord::fetch(std::move(found));
}

// Gathers the keys of all items first, so that one deleteKeys call covers the whole set; calling
// each item's restoreDefaults would split it into several.
bool DataSet::restoreDefaults() const {
    std::vector<std::string> keys;
    for (const auto& i : items_)
        for (std::string& k : i->storedKeys()) keys.push_back(std::move(k));
    return Prefs::deleteKeys(keys);
}

bool DataSet::restoreDefaults(std::string_view itemKey) const {
    auto found = item(itemKey);
    if (!found) {
        Log::error("Data set " + quotedForLog(name_) + " has no item " + quotedForLog(itemKey) + " to restore");
        return false;
    }
    return found->restoreDefaults();
}

} // namespace engine

#pragma once
// Reads the JSON form of a data set (described in DataSet.hpp) and checks
// every rule, so that DataSet itself only ever holds a valid set.
#include "platform/io/DataSet.hpp"

#include <nlohmann/json_fwd.hpp>

namespace engine {

class DataSetParser {
public:
    // Never throws; on a broken set answers none with `error` filled.
    static std::optional<DataSet> parse(std::string_view jsonText, const std::string& source, std::string& error);

private:
    explicit DataSetParser(std::string source) : source_(std::move(source)) {}

    bool readSet(const nlohmann::json& root, DataSet& set);
    std::shared_ptr<const DataItem> readItem(const nlohmann::json& entry, std::size_t position);
    std::optional<DataField> readField(const nlohmann::json& entry, const std::string& itemKey, std::size_t position);
    bool onlyMembers(const nlohmann::json& object, std::initializer_list<const char*> allowed,
                     const std::string& where);
    void fail(const std::string& where, const std::string& what);

    std::string source_;
    std::string error_;
};

} // namespace engine

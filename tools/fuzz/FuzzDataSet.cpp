// The data set: content/data/Vorelin_data.json, and its records' stored lists.
#include "FuzzSupport.hpp"
#include "platform/io/DataSet.hpp"
#include "platform/io/FieldValue.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    const std::string input = fuzz::text(data, size);
    std::string error;
    if (!engine::DataSet::parse(input, "fuzz.json", &error) && error.empty()) std::abort();
    // The same bytes as a list stored in the preferences file.
    for (engine::FieldType t : {engine::FieldType::IntList, engine::FieldType::FloatList, engine::FieldType::BoolList,
                                engine::FieldType::StringList, engine::FieldType::IntListList})
        if (auto v = engine::decodeList(input, t)) (void)engine::encodeList(*v);
    return 0;
}

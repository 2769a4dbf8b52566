// Outside JSON nested past any sane depth is refused with a clear error
// before anything walks it (a crash by stack overflow otherwise).
#include "IoTestSupport.hpp"

#include "platform/core/Log.hpp"
#include "platform/io/DataSet.hpp"
#include "platform/io/FieldValue.hpp"
#include "platform/io/JsonText.hpp"

namespace engine::testing_io {
namespace {

// Puts depth brackets on each side of inner: nested(2) gives "[[1]]".
std::string nested(int depth, const std::string& inner = "1") {
    return std::string(std::size_t(depth), '[') + inner + std::string(std::size_t(depth), ']');
}

TEST(DeepJson, DepthIsCountedOutsideStringsOnly) {
    // Objects and lists both count: the object, its list, the inner object and the empty list make
    // 4.
    EXPECT_EQ(jsonNestingDepth("{\"a\": [1, {\"b\": []}]}", 100), 4);
    // If the escaped quote were taken as the end of the string, the three brackets after it would
    // count and the depth would be 4.
    EXPECT_EQ(jsonNestingDepth("[\"[[[[\\\"[[[\"]", 100), 1) << "brackets and escaped quotes inside strings";
    std::string error;
    // The limit itself is allowed; one level more is refused.
    EXPECT_TRUE(parseJsonText(nested(JsonLimits::kMaxDepth), error));
    EXPECT_FALSE(parseJsonText(nested(JsonLimits::kMaxDepth + 1), error));
    EXPECT_EQ(error, "nested deeper than 64 levels");
    EXPECT_FALSE(parseJsonText("{\"a\": ", error));
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
}

using DeepJsonFiles = IoTest;

TEST_F(DeepJsonFiles, ADeeplyNestedDataSetIsRefusedNotCrashed) {
    // The nesting sits inside a default value, so the depth must be checked before the items and
    // fields are read.
    const std::string text = R"({"name": "Vorelin_data", "items": [{"key": "global_item", "fields": [
        {"name": "coin_count", "type": "int", "default": )" + nested(100000) + "}]}]}";
    LogCapture log;
    std::string error;
    EXPECT_FALSE(DataSet::parse(text, "Vorelin_data.json", &error));
    EXPECT_NE(error.find("Vorelin_data.json"), std::string::npos) << error;
    EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;
    // Stored text takes another way in than data-set files, so it needs the same limit.
    EXPECT_FALSE(decodeList(nested(100000), FieldType::IntList)) << "a stored list from the preferences file";
}

} // namespace
} // namespace engine::testing_io

/*
 * Checks the text form of list values in both directions: encodeList turns a FieldValue into
 * bracketed text, and decodeList reads text back as the FieldType it is given or answers no value.
 * The caller must keep the type beside the text, since "[1,0]" alone does not tell bools from
 * ints. The last test does the same for the types' names.
 */
#include "platform/io/FieldValue.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FieldValueTest, EveryListTypeReadsBackAsTheSameList) {
    // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus is applied.
    const FieldValue lists[] = {
        IntList{},
        IntList{0, -1, 2147483647, -2147483647 - 1},
        FloatList{0.1f, -2.5f, 3.0f},
        BoolList{true, false, true},
        StringList{"", "plain", "quote \" and backslash \\", "[1,2]", "Süß 🍬"},
        IntListList{},
        IntListList{{0, 0, 1}, {3, 120000, 2}, {}},
    };
    for (const FieldValue& list : lists) {
        const FieldType type = typeOf(list);
        SCOPED_TRACE(std::string(fieldTypeName(type)) + " " + encodeList(list));
        const auto back = decodeList(encodeList(list), type);
        // Must stop the test here, as the next line dereferences the optional.
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, list);
    }
}

TEST(FieldValueTest, StoredBoolListsUseOneAndZeroAndOnlyOneIsTrue) {
    EXPECT_EQ(encodeList(BoolList{true, false}), "[1,0]");
    // An element other than 1 or true becomes false instead of spoiling the list, so 2 and -1
    // still fill their places.
    EXPECT_EQ(decodeList("[1,0,2,-1,true,false]", FieldType::BoolList),
              FieldValue(BoolList{true, false, false, false, true, false}));
}

struct BadList {
    const char* text;
    FieldType type;
};

TEST(FieldValueTest, TextThatIsNotAListOfTheTypeIsRefused) {
    // 4294967296 is 2 to the 32nd and would wrap to 0 if cut to 32 bits; 1e300 fits a double but
    // not a float. The last case is refused for its type, since Int is not a list.
    const BadList cases[] = {
        {"", FieldType::IntList},
        {"garbage", FieldType::IntList},
        {"[1,2", FieldType::IntList},
        {"{}", FieldType::IntList},
        {"5", FieldType::IntList},
        {"[1.5]", FieldType::IntList},
        {"[\"1\"]", FieldType::IntList},
        {"[4294967296]", FieldType::IntList},
        {"[[1],2]", FieldType::IntListList},
        {"[1,2]", FieldType::IntListList},
        {"[1]", FieldType::StringList},
        {"[\"a\"]", FieldType::BoolList},
        {"[1e300]", FieldType::FloatList},
        {"[null]", FieldType::FloatList},
        {"[1]", FieldType::Int},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " as " + std::string(fieldTypeName(c.type)));
        EXPECT_FALSE(decodeList(c.text, c.type).has_value());
    }
}

TEST(FieldValueTest, TypeNamesRoundTripAndUnknownNamesAreRefused) {
    // Relies on the enumerators running from 0 without gaps and on IntListList being the last.
    for (int i = 0; i <= static_cast<int>(FieldType::IntListList); ++i) {
        const auto type = static_cast<FieldType>(i);
        EXPECT_EQ(fieldTypeFromName(fieldTypeName(type)), type);
        EXPECT_EQ(typeOf(zeroValue(type)), type);
    }
    for (const char* bad : {"", "Int", "integer", "list", "int list"}) EXPECT_FALSE(fieldTypeFromName(bad)) << bad;
}

} // namespace
} // namespace engine

/*
 * Checks how DataSet turns JSON text into items, typed fields and defaults, and how it refuses
 * anything malformed. The good set is parsed from memory and compared field by field. The broken
 * ones go through a real file, because the error has to carry the file path along with the item
 * and field at fault, and the same text has to reach the log. Opening by name adds two rules on
 * top of loading: the name must be usable as a plain file name, and the file must give that same
 * name inside.
 */
#include "IoTestSupport.hpp"

#include "platform/core/Log.hpp"
#include "platform/io/DataSet.hpp"

namespace engine::testing_io {
namespace {
namespace fs = std::filesystem;

// Whole numbers are accepted where a float is wanted: speed has the default 1, and weights mixes
// 0.5 with 2. The reverse, 3.5 for an int, is refused further down. An item with an empty field
// list is valid as well.
constexpr const char* kGoodSet = R"({
  "name": "Test_data",
  "doc": "a small set",
  "items": [
    {"key": "global_item", "doc": "switches and purse", "fields": [
      {"name": "isMusicOn", "type": "bool", "default": true},
      {"name": "coin_count", "type": "int", "default": 3000, "doc": "a heart refill"},
      {"name": "speed", "type": "float", "default": 1},
      {"name": "heart_time", "type": "string", "default": "0"},
      {"name": "level_target", "type": "int_list", "default": [1, 2]},
      {"name": "level_infos", "type": "int_list_list", "default": [[0, 0, 1]]},
      {"name": "names", "type": "string_list", "default": ["a"]},
      {"name": "weights", "type": "float_list", "default": [0.5, 2]},
      {"name": "isReward", "type": "bool_list", "default": [false, true]}
    ]},
    {"key": "rewardData", "fields": []}
  ]
})";

using DataSetLoadTest = IoTest;

TEST_F(DataSetLoadTest, AWellFormedSetGivesItsItemsFieldsAndDefaults) {
    const auto set = DataSet::parse(kGoodSet, "good.json");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->name(), "Test_data");
    ASSERT_EQ(set->items().size(), 2u);
    const auto item = set->item("global_item");
    ASSERT_TRUE(item);
    ASSERT_EQ(item->fields().size(), 9u);
    // Fields keep the order of the file, so index 1 is the second one listed.
    EXPECT_EQ(item->fields()[1].name, "coin_count");
    EXPECT_EQ(item->fields()[1].doc, "a heart refill");
    // The expected values name their held type, so a default of true kept as the int 1 would not
    // compare equal.
    EXPECT_EQ(item->field("isMusicOn")->defaultValue, FieldValue(std::in_place_type<bool>, true));
    EXPECT_EQ(item->field("coin_count")->defaultValue, FieldValue(std::in_place_type<int>, 3000));
    EXPECT_EQ(item->field("speed")->defaultValue, FieldValue(std::in_place_type<float>, 1.0f));
    EXPECT_EQ(item->field("heart_time")->defaultValue, FieldValue(std::string("0")));
    EXPECT_EQ(item->field("level_infos")->defaultValue, FieldValue(IntListList{{0, 0, 1}}));
    EXPECT_EQ(item->field("isReward")->defaultValue, FieldValue(BoolList{false, true}));
    EXPECT_EQ(item->storedKey("coin_count"), "global_item_coin_count");
    EXPECT_TRUE(set->hasItem("rewardData"));
    EXPECT_FALSE(set->hasItem("GuideDatas"));
}

struct Malformed {
    const char* name;
    const char* json;
    std::vector<const char*> inError; // all must appear in the error text
};

// Wraps field objects in an otherwise correct set, so the field text is the only thing that can be
// refused. Several fields may be passed, separated by commas.
std::string oneItem(const std::string& fields) {
    return R"({"name": "S", "items": [{"key": "global_item", "fields": [)" + fields + "]}]}";
}

TEST_F(DataSetLoadTest, AMalformedSetIsRefusedWithAnErrorNamingTheFileItemAndField) {
    // These texts are named variables because a Malformed entry keeps bare pointers from c_str();
    // the strings must live until the loop has ended.
    const std::string wrongIntDefault = oneItem(R"({"name": "coin_count", "type": "int", "default": 3.5})");
    const std::string textForInt = oneItem(R"({"name": "coin_count", "type": "int", "default": "3000"})");
    const std::string intForBool = oneItem(R"({"name": "isMusicOn", "type": "bool", "default": 1})");
    // The largest 32-bit int is 2147483647, so 3000000000 must be refused and not wrapped round to
    // a negative number.
    const std::string tooBig = oneItem(R"({"name": "coin_count", "type": "int", "default": 3000000000})");
    const std::string mixedList = oneItem(R"({"name": "allPetsLv", "type": "int_list", "default": [1, "2"]})");
    const std::string flatForNested = oneItem(R"({"name": "level_infos", "type": "int_list_list", "default": [1]})");
    const std::string unknownType = oneItem(R"({"name": "coin_count", "type": "long", "default": 1})");
    const std::string noDefault = oneItem(R"({"name": "coin_count", "type": "int"})");
    // The correct "default" is present too, which leaves the misspelt member as the only fault:
    // unknown members are errors, not ignored.
    const std::string typo = oneItem(R"({"name": "coin_count", "type": "int", "defualt": 1, "default": 1})");
    const std::string duplicate = oneItem(R"({"name": "coin_count", "type": "int", "default": 1},
                                             {"name": "coin_count", "type": "int", "default": 2})");
    const std::string noName = oneItem(R"({"type": "int", "default": 1})");
    // Stored keys must be unique across the whole set, not just field names within an item: "a_b"
    // with "c" and "a" with "b_c" both give "a_b_c", so two fields would share one preference.
    // Where an item or field has no name to quote, the error gives its position, counted from 1.
    const Malformed cases[] = {
        {"bad JSON", R"({"name": "S", "items": [)", {"not valid JSON"}},
        {"not an object", "[1, 2]", {"top level"}},
        {"no name", R"({"items": []})", {"\"name\""}},
        {"items not a list", R"({"name": "S", "items": {}})", {"\"items\""}},
        {"item without key", R"({"name": "S", "items": [{"fields": []}]})", {"item #1", "\"key\""}},
        {"item without fields", R"({"name": "S", "items": [{"key": "global_item"}]})",
         {"\"global_item\"", "\"fields\""}},
        {"duplicate item",
         R"({"name": "S", "items": [{"key": "a", "fields": []}, {"key": "a", "fields": []}]})",
         {"\"a\"", "duplicate item"}},
        {"stored keys collide",
         R"({"name": "S", "items": [
              {"key": "a_b", "fields": [{"name": "c", "type": "int", "default": 0}]},
              {"key": "a", "fields": [{"name": "b_c", "type": "int", "default": 0}]}]})",
         {"\"a_b_c\"", "\"b_c\"", "\"c\""}},
        {"float default for int", wrongIntDefault.c_str(),
         {"\"global_item\"", "\"coin_count\"", "does not fit type int"}},
        {"text default for int", textForInt.c_str(), {"\"coin_count\"", "does not fit type int"}},
        {"int default for bool", intForBool.c_str(), {"\"isMusicOn\"", "does not fit type bool"}},
        {"int beyond 32 bits", tooBig.c_str(), {"\"coin_count\""}},
        {"mixed list", mixedList.c_str(), {"\"allPetsLv\"", "int_list"}},
        {"flat list for nested", flatForNested.c_str(), {"\"level_infos\"", "int_list_list"}},
        {"unknown type", unknownType.c_str(), {"\"coin_count\"", "unknown type", "\"long\""}},
        {"missing default", noDefault.c_str(), {"\"coin_count\"", "missing \"default\""}},
        {"misspelt member", typo.c_str(), {"\"coin_count\"", "unknown member", "\"defualt\""}},
        {"duplicate field", duplicate.c_str(), {"\"coin_count\"", "duplicate field"}},
        {"field without name", noName.c_str(), {"field #1", "\"name\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file, and its path is looked for in the error.
        const fs::path file = dataDir() / "broken_set.json";
        writeRaw(file, c.json);
        LogCapture log;
        std::string error;
        EXPECT_FALSE(DataSet::load(file, &error).has_value());
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        for (const char* part : c.inError) EXPECT_NE(error.find(part), std::string::npos) << error;
        // The caller's text and the logged text must agree, so a caller that passes no error
        // string loses nothing.
        EXPECT_TRUE(log.contains(LogLevel::Error, error));
    }
}

TEST_F(DataSetLoadTest, AMissingFileIsRefused) {
    std::string error;
    EXPECT_FALSE(DataSet::load(dataDir() / "nothing.json", &error));
    EXPECT_NE(error.find("nothing.json"), std::string::npos);
    // The path exists here, so checking for existence alone would not be enough to refuse it.
    EXPECT_FALSE(DataSet::load(dataDir(), &error)) << "a folder is not a data set";
}

TEST_F(DataSetLoadTest, OpenNamedReadsTheContentFolder) {
    TempFolder content;
    fs::create_directory(content.path() / "data");
    writeRaw(content.path() / "data" / "Test_data.json", kGoodSet);
    // The file name says Other_data while the JSON inside still says Test_data, which sets up the
    // mismatch tested below.
    writeRaw(content.path() / "data" / "Other_data.json", kGoodSet);
    ScopedEnv env("CANDY_GROVE_CONTENT", content.path().string());

    EXPECT_TRUE(DataSet::openNamed("Test_data"));
    LogCapture log;
    std::string error;
    EXPECT_FALSE(DataSet::openNamed("Other_data", &error)) << "the file must call itself by its name";
    EXPECT_NE(error.find("\"Test_data\""), std::string::npos) << error;
    // The first name would lead back to the existing Test_data.json if it were joined to the
    // folder, so it has to be refused for its form and not because no file is found. The others
    // are an empty name, one with a separator and one with a line break.
    for (const char* bad : {"../data/Test_data", "", "a/b", "x\ny"}) {
        EXPECT_FALSE(DataSet::openNamed(bad)) << bad;
    }
    EXPECT_TRUE(log.contains(LogLevel::Error, "not a usable data-set name"));
}

} // namespace
} // namespace engine::testing_io

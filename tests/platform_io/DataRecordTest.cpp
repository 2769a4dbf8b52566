/*
 * Checks records fetched from a data set: typed copies of an item's fields whose setters write
 * straight through to the preferences store. A fetch takes each field from the store if a usable
 * value is there, and from the data set's default otherwise. Each record then keeps its own
 * values, so another copy's writes show only after a new fetch or a reload. The tests share the
 * store through Prefs and one parsed set held by the fixture, and look at the raw keys to tell
 * what was really stored.
 */
#include "IoTestSupport.hpp"

#include "platform/core/Log.hpp"
#include "platform/io/DataSet.hpp"

namespace engine::testing_io {
namespace {

// A stored key is the item key, an underscore and the field name, so coin_count of global_item
// lives under "global_item_coin_count". The default of isMusicOn is true and that of currentPetId
// is -1, which lets the tests tell a default from a plain zero value.
constexpr const char* kSet = R"({
  "name": "Test_data",
  "items": [
    {"key": "global_item", "fields": [
      {"name": "isMusicOn", "type": "bool", "default": true},
      {"name": "coin_count", "type": "int", "default": 3000},
      {"name": "speed", "type": "float", "default": 1.5},
      {"name": "heart_time", "type": "string", "default": "0"},
      {"name": "level_infos", "type": "int_list_list", "default": []},
      {"name": "names", "type": "string_list", "default": ["x"]}
    ]},
    {"key": "PetsDatas", "fields": [
      {"name": "currentPetId", "type": "int", "default": -1},
      {"name": "allPetsLv", "type": "int_list", "default": [1, 1, 1]}
    ]},
    {"key": "rewardData", "fields": [
      {"name": "isReward", "type": "bool_list", "default": [false, false]}
    ]}
  ]
})";

class DataRecordTest : public IoTest {
protected:
    // The assertion is fatal on purpose: when it fails in SetUp, the test body is not run, so no
    // test works with an empty set.
    void SetUp() override {
        IoTest::SetUp();
        auto parsed = DataSet::parse(kSet, "test set");
        ASSERT_TRUE(parsed);
        set_ = std::move(*parsed);
    }
    // For item keys that are in kSet; an unknown key is tested through set_.fetch() directly,
    // where the empty result can be looked at.
    DataRecord fetch(const char* item) const {
        auto r = set_.fetch(item);
        EXPECT_TRUE(r);
        return std::move(*r);
    }
    DataSet set_;
};

TEST_F(DataRecordTest, AFreshStoreGivesTheDataSetDefaults) {
    const DataRecord g = fetch("global_item");
    EXPECT_EQ(g.itemKey(), "global_item");
    EXPECT_TRUE(g.getBool("isMusicOn"));
    EXPECT_EQ(g.getInt("coin_count"), 3000);
    EXPECT_FLOAT_EQ(g.getFloat("speed"), 1.5f);
    EXPECT_EQ(g.getString("heart_time"), "0");
    EXPECT_TRUE(g.getIntListList("level_infos").empty());
    EXPECT_EQ(g.getStringList("names"), StringList{"x"});
    EXPECT_EQ(fetch("PetsDatas").getIntList("allPetsLv"), (IntList{1, 1, 1}));
    EXPECT_FALSE(Prefs::hasKey("global_item_coin_count")) << "reading must not write";
}

TEST_F(DataRecordTest, SettersStoreUnderItemKeyAndFieldNameAtOnce) {
    DataRecord g = fetch("global_item");
    EXPECT_TRUE(g.setInt("coin_count", 1200));
    EXPECT_TRUE(g.setBool("isMusicOn", false));
    EXPECT_TRUE(g.setFloat("speed", 2.0f));
    EXPECT_TRUE(g.setString("heart_time", "1700000000"));
    EXPECT_TRUE(g.setIntListList("level_infos", {{3, 5000, 1}, {0, 0, 1}}));
    DataRecord r = fetch("rewardData");
    EXPECT_TRUE(r.setBoolList("isReward", {true, false}));

    EXPECT_EQ(g.getInt("coin_count"), 1200);
    EXPECT_EQ(Prefs::getInt("global_item_coin_count"), 1200);
    EXPECT_EQ(Prefs::store().kindOf("global_item_isMusicOn"), PrefKind::Int);
    // The fallback 7 is neither 0 nor 1, so reading 0 proves that the key was written and not
    // merely missing.
    EXPECT_EQ(Prefs::getInt("global_item_isMusicOn", 7), 0);
    EXPECT_FLOAT_EQ(Prefs::getFloat("global_item_speed"), 2.0f);
    EXPECT_EQ(Prefs::getString("global_item_heart_time"), "1700000000");
    // Lists are stored as compact JSON text, and bools inside a list become 1 and 0, just as a
    // single bool is stored as an int.
    EXPECT_EQ(Prefs::getString("global_item_level_infos"), "[[3,5000,1],[0,0,1]]");
    EXPECT_EQ(Prefs::getString("rewardData_isReward"), "[1,0]");

    // A new fetch has to decode the stored forms again, which g cannot show because it already
    // holds the values it was given.
    const DataRecord again = fetch("global_item");
    EXPECT_FALSE(again.getBool("isMusicOn"));
    EXPECT_EQ(again.getIntListList("level_infos"), (IntListList{{3, 5000, 1}, {0, 0, 1}}));
    EXPECT_EQ(fetch("rewardData").getBoolList("isReward"), (BoolList{true, false}));
}

TEST_F(DataRecordTest, RecordsAreValueCopies) {
    DataRecord a = fetch("global_item");
    const DataRecord b = fetch("global_item");
    a.setInt("coin_count", 10);
    EXPECT_EQ(b.getInt("coin_count"), 3000) << "an older copy keeps its value";
    EXPECT_EQ(fetch("global_item").getInt("coin_count"), 10) << "a later fetch sees the store";
    // Copying a record copies its values too: the write through copy reaches the store but leaves
    // a at 10.
    DataRecord copy = a;
    copy.setInt("coin_count", 20);
    EXPECT_EQ(a.getInt("coin_count"), 10);
}

TEST_F(DataRecordTest, AChangeIsStoredEvenWhenThisCopyAlreadyHoldsTheValue) {
    // The level turns the music off on its own copy while the hub's copy
    // still says on; the player then turns it on again through the hub.
    DataRecord hub = fetch("global_item");
    // Both copies are taken before any write. After the level stores 0 the hub still holds true,
    // so a setter that skipped the write for an unchanged value would leave the music off in the
    // store.
    DataRecord level = fetch("global_item");
    level.setBool("isMusicOn", false);
    EXPECT_TRUE(hub.getBool("isMusicOn"));
    hub.setBool("isMusicOn", true);
    EXPECT_EQ(Prefs::getInt("global_item_isMusicOn"), 1);
    EXPECT_TRUE(fetch("global_item").getBool("isMusicOn"));
}

TEST_F(DataRecordTest, StoredValuesWinOverTheDataSet) {
    fetch("PetsDatas").setInt("currentPetId", 4);
    // The second set gives the same field another default, 9 instead of -1. The stored 4 must win,
    // so changing a default in the data does not touch a value the player already has.
    auto changed = DataSet::parse(R"({"name": "T", "items": [{"key": "PetsDatas", "fields": [
        {"name": "currentPetId", "type": "int", "default": 9}]}]})",
                                  "changed set");
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->fetch("PetsDatas")->getInt("currentPetId"), 4);
}

TEST_F(DataRecordTest, OnlyAStoredOneReadsAsTrue) {
    // The comparison is with exactly 1, not with "non-zero": 2 and -1 read as false. As the
    // default is true, none of the false results can come from falling back to it.
    const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (auto [stored, expected] : cases) {
        Prefs::setInt("global_item_isMusicOn", stored);
        EXPECT_EQ(fetch("global_item").getBool("isMusicOn"), expected) << stored;
    }
}

TEST_F(DataRecordTest, BadStoredValuesAreLoggedAndTheDefaultIsUsed) {
    // Five ways to be wrong: text for an int, an int for text, JSON that breaks off, an int where
    // a list is kept as text, and a list whose element has the wrong type. Each must cost only its
    // own field.
    Prefs::setString("global_item_coin_count", "lots");
    Prefs::setInt("global_item_heart_time", 5);
    Prefs::setString("global_item_level_infos", "[[1,2],oops");
    Prefs::setInt("PetsDatas_allPetsLv", 3);
    Prefs::setString("rewardData_isReward", "[\"yes\"]");
    LogCapture log;
    const DataRecord g = fetch("global_item");
    EXPECT_EQ(g.getInt("coin_count"), 3000);
    EXPECT_EQ(g.getString("heart_time"), "0");
    EXPECT_TRUE(g.getIntListList("level_infos").empty());
    EXPECT_EQ(fetch("PetsDatas").getIntList("allPetsLv"), (IntList{1, 1, 1}));
    EXPECT_EQ(fetch("rewardData").getBoolList("isReward"), (BoolList{false, false}));
    // The form of the name tells the two failures apart. A value of the wrong stored kind is
    // reported by its preferences key, with an underscore; text that cannot be decoded is reported
    // as item.field, with a dot.
    for (const char* key : {"global_item_coin_count", "global_item_heart_time", "global_item.level_infos",
                            "PetsDatas_allPetsLv", "rewardData.isReward"})
        EXPECT_TRUE(log.contains(LogLevel::Warning, key)) << key;
}

TEST_F(DataRecordTest, UnknownFieldsAndWrongTypesAreErrorsNotCrashes) {
    DataRecord g = fetch("global_item");
    LogCapture log;
    // The field name is misspelt on purpose. A getter that fails returns the empty value of its
    // type, not the field's default, so a wrong name gives 0 and a wrong type gives no converted
    // text.
    EXPECT_EQ(g.getInt("coin_cont"), 0);
    EXPECT_EQ(g.getString("coin_count"), "");
    EXPECT_TRUE(g.getIntList("level_infos").empty());
    EXPECT_FALSE(g.setInt("coin_cont", 5));
    EXPECT_FALSE(g.setString("coin_count", "5"));
    // A bool is stored as an int, yet the setter does not convert: the value must hold the field's
    // own type. in_place_type makes sure that an int is what gets passed.
    EXPECT_FALSE(g.setValue("isMusicOn", FieldValue(std::in_place_type<int>, 1)));
    EXPECT_FALSE(g.restoreDefault("coin_cont"));
    EXPECT_EQ(g.value("coin_cont"), nullptr);
    // Four calls above use the misspelt name but three messages are expected, so one of them
    // reports by its return value alone.
    EXPECT_EQ(log.count("\"global_item.coin_cont\""), 3);
    EXPECT_TRUE(log.contains(LogLevel::Error, "as string: it is int"));
    // A refused setter must leave both the record and the store as they were.
    EXPECT_EQ(g.getInt("coin_count"), 3000);
    EXPECT_FALSE(Prefs::hasKey("global_item_coin_cont"));
    EXPECT_FALSE(Prefs::hasKey("global_item_coin_count"));
    EXPECT_TRUE(g.getBool("isMusicOn"));
}

// Deleting the key, and not storing 3000, keeps the field following the data set: a stored value
// would win over any later default.
TEST_F(DataRecordTest, RestoringOneFieldDeletesItsKeyAndDoesNotWriteTheDefault) {
    DataRecord g = fetch("global_item");
    g.setInt("coin_count", 5);
    g.setString("heart_time", "99");
    EXPECT_TRUE(g.restoreDefault("coin_count"));
    EXPECT_EQ(g.getInt("coin_count"), 3000);
    EXPECT_FALSE(Prefs::hasKey("global_item_coin_count"));
    EXPECT_EQ(g.getString("heart_time"), "99");
    EXPECT_TRUE(Prefs::hasKey("global_item_heart_time"));
}

TEST_F(DataRecordTest, RestoringARecordClearsOnlyItsOwnKeys) {
    DataRecord g = fetch("global_item");
    g.setInt("coin_count", 5);
    g.setIntListList("level_infos", {{1, 2, 3}});
    fetch("PetsDatas").setInt("currentPetId", 2);
    // A key that belongs to no field of the set. It must survive, so restoring has to delete field
    // by field and cannot empty the store.
    Prefs::setInt("RiziVevaz_Level_Name", 7);
    EXPECT_TRUE(g.restoreDefaults());
    EXPECT_EQ(g.getInt("coin_count"), 3000);
    EXPECT_TRUE(g.getIntListList("level_infos").empty());
    EXPECT_FALSE(Prefs::hasKey("global_item_coin_count"));
    EXPECT_FALSE(Prefs::hasKey("global_item_level_infos"));
    EXPECT_EQ(Prefs::getInt("PetsDatas_currentPetId"), 2);
    EXPECT_EQ(Prefs::getInt("RiziVevaz_Level_Name"), 7);
}

TEST_F(DataRecordTest, RestoringTheSetClearsEveryItemButLeavesOtherPreferences) {
    DataRecord g = fetch("global_item");
    g.setInt("coin_count", 5);
    fetch("PetsDatas").setIntList("allPetsLv", {4, 5, 6});
    fetch("rewardData").setBoolList("isReward", {true, true});
    Prefs::setString("MissionData", "123");
    // The set-wide call clears the store but cannot reach records already handed out, so g still
    // holds 5 until it is reloaded or fetched again.
    EXPECT_TRUE(set_.restoreDefaults());
    for (const char* key : {"global_item_coin_count", "PetsDatas_allPetsLv", "rewardData_isReward"})
        EXPECT_FALSE(Prefs::hasKey(key)) << key;
    EXPECT_EQ(Prefs::getString("MissionData"), "123");
    EXPECT_EQ(g.getInt("coin_count"), 5) << "a copy made before keeps its value";
    EXPECT_EQ(fetch("global_item").getInt("coin_count"), 3000);

    fetch("PetsDatas").setInt("currentPetId", 1);
    // With an item key just that item is restored; a key the set does not have gives false and an
    // error.
    EXPECT_TRUE(set_.restoreDefaults("PetsDatas"));
    EXPECT_FALSE(Prefs::hasKey("PetsDatas_currentPetId"));
    LogCapture log;
    EXPECT_FALSE(set_.restoreDefaults("NoSuchItem"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "\"NoSuchItem\""));
}

TEST_F(DataRecordTest, FetchingAnUnknownItemIsAnError) {
    LogCapture log;
    EXPECT_FALSE(set_.fetch("GuideDatas").has_value());
    EXPECT_TRUE(log.contains(LogLevel::Error, "has no item \"GuideDatas\""));
}

// The inner braces destroy the data set before the record is used. The record must therefore not
// depend on the DataSet object for its field types or stored keys.
TEST_F(DataRecordTest, ARecordOutlivesItsDataSet) {
    std::optional<DataRecord> kept;
    {
        auto temporary = DataSet::parse(kSet, "short-lived set");
        ASSERT_TRUE(temporary);
        kept = temporary->fetch("global_item");
    }
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->setInt("coin_count", 77));
    EXPECT_EQ(Prefs::getInt("global_item_coin_count"), 77);
}

TEST_F(DataRecordTest, ReloadPicksUpChangesMadeThroughOtherCopies) {
    DataRecord a = fetch("global_item");
    fetch("global_item").setInt("coin_count", 42);
    EXPECT_EQ(a.getInt("coin_count"), 3000);
    // Reload reads the store again into the same record, replacing the 3000 it took when it was
    // fetched.
    a.reload();
    EXPECT_EQ(a.getInt("coin_count"), 42);
}

} // namespace
} // namespace engine::testing_io

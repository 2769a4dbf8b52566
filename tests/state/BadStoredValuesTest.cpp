// Stored values that a damaged or hand-edited store may hold: each is logged
// and replaced by the data set's value, and no later read leaves its table.
#include "StateTest.hpp"

#include <functional>
#include <variant>

#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/PetGameData.hpp"

namespace state_tests {
namespace {

using BadStoredValuesTest = StateTest;
using Raw = std::variant<int, std::string>;

// Writes with the type the variant holds, so a case can break the type as well as the value: text
// under a key the game reads as a number ("lots" for coin_count), or the int 12 under one it reads
// as text (heart_time).
void storeRaw(const std::string& key, const Raw& raw) {
    if (auto* i = std::get_if<int>(&raw)) engine::Prefs::setInt(key, *i);
    else engine::Prefs::setString(key, std::get<std::string>(raw));
}

// One row: raw is put in the store under key, then readsAsRepaired looks at a hub created after
// that. A key may occur in several rows, one for each kind of damage.
struct BadValue {
    const char* key;
    Raw raw;
    std::function<bool(game::GameDataManager&)> readsAsRepaired;
};

// The store names the key, the list decoder "item.field"; either will do.
bool mentions(const engine::LogCapture& log, const std::string& key) {
    // Item names hold underscores themselves, so a key cannot be split at its first one; the known
    // names are tried as prefixes instead. "PetsDatas_allPetsLv" is thus looked for as
    // "PetsDatas.allPetsLv". A key of no listed item, such as RiziVevaz_Level_Name, can only match
    // in its full form.
    for (const char* item : {"global_item", "PetsDatas", "GuideDatas", "Get_Mission_Reward", "rewardData"}) {
        const std::string prefix = std::string(item) + "_";
        // Searching backwards from position 0 can match only at the start, which makes this a
        // starts-with test.
        if (key.rfind(prefix, 0) == 0 &&
            log.contains(engine::LogLevel::Warning, std::string(item) + "." + key.substr(prefix.size())))
            return true;
    }
    // Also reached when a prefix fitted but the dotted form was not logged.
    return log.contains(engine::LogLevel::Warning, key);
}

// The parentheses choose the count-and-value constructor; braces would give the two elements n and
// 1.
std::vector<int> ones(int n) { return std::vector<int>(std::size_t(n), 1); }

// A scalar that fails its check, or a list that does not parse, falls back to the data set's value
// as a whole. A list that parses is repaired in part: elements out of range are replaced one by
// one, a short list is filled up and a long one is cut to size. In level_infos a first element of
// 7 is lowered to 3, and the row [2] is filled to [2,0,0].
TEST_F(BadStoredValuesTest, EachIsLoggedAndReplaced) {
    const BadValue cases[] = {
        {"global_item_coin_count", std::string("lots"), [](auto& m) { return m.data->coin_count == 1000; }},
        {"global_item_heart_time", 12, [](auto& m) { return m.data->heart_time.get() == "0"; }},
        {"global_item_heart_time", std::string("soon"), [](auto& m) { return m.data->heart_time.get() == "0"; }},
        {"global_item_level_num", 5000, [](auto& m) { return m.getCurrentLevelNum() == 1; }},
        {"global_item_heart_num", -3, [](auto& m) { return m.getHeartNum() == 5; }},
        {"RiziVevaz_Level_Name", 5000, [](auto& m) { return m.getLevelNumber() == 0; }},
        {"RiziVevaz_Level_Name", std::string("7"), [](auto& m) { return m.getLevelNumber() == 0; }},
        {"global_item_property_num_h", -4, [](auto& m) { return m.data->property_num_h == 0; }},
        {"global_item_level_infos", std::string("[[3,100,1],"), [](auto& m) { return m.data->level_infos->empty(); }},
        {"global_item_level_infos", std::string("[[7,100,1],[2]]"),
         [](auto& m) { return *m.data->level_infos == std::vector<std::vector<int>>{{3, 100, 1}, {2, 0, 0}}; }},
        {"PetsDatas_currentPetId", 57, [](auto& m) { return m.GetCurrentPetId() == -1; }},
        {"PetsDatas_allPetsLv", std::string("[1,2"), [](auto& m) { return *m.Petdata->allPetsLv == ones(11); }},
        {"PetsDatas_allPetsLv", std::string("[3,3]"),
         [](auto& m) {
             // The two stored levels are kept and the nine missing ones come from the default of
             // 1.
             auto expected = ones(11);
             expected[0] = expected[1] = 3;
             return *m.Petdata->allPetsLv == expected;
         }},
        {"PetsDatas_allPetsLv", std::string("[1,1,99,1,1,1,1,1,1,1,0]"),
         [](auto& m) { return *m.Petdata->allPetsLv == ones(11); }},
        {"PetsDatas_petUnlockOrNot", std::string("[1,1,1,1,1,1,1,1,1,1,1,1,1]"),
         [](auto& m) { return *m.Petdata->petUnlockOrNot == ones(11); }},
        {"PetsDatas_petUpdateLvNeedCoin", std::string("[5]"),
         [](auto& m) { return m.Petdata->petUpdateLvNeedCoin->size() >= 10; }},
        {"Get_Mission_Reward_MissionLockOrNot", std::string("[1,1,1]"),
         [](auto& m) { return *m.MissionData->MissionLockOrNot == std::vector<int>{1, 1, 1, 0, 0, 0, 0}; }},
        {"GuideDatas_guide_level", 999, [](auto& m) { return m.guidedata->guide_level == -1; }},
        {"rewardData_days", 12, [](auto& m) { return m.rewardData->days == 0; }},
        {"rewardData_isReward", std::string("[1]"),
         [](auto& m) { return *m.rewardData->isReward == std::vector<bool>{true, false, false, false, false, false, false}; }},
    };
    for (const BadValue& c : cases) {
        // The value must be stored before the hub exists, because the hub reads its records when
        // it is created.
        storeRaw(c.key, c.raw);
        // Two rows in succession can use the same key, so a warning left from the previous row
        // would satisfy this one.
        log().clear();
        restartProcess();
        game::GameDataManager& m = hub();
        EXPECT_TRUE(c.readsAsRepaired(m)) << c.key;
        EXPECT_TRUE(mentions(log(), c.key)) << c.key << " was not logged";
        // Leaves the next row with its own damaged key and nothing else in the store.
        engine::Prefs::deleteAll();
    }
}

// The raw value stays in the store until the player changes the field, so a
// mistaken check cannot destroy anything.
TEST_F(BadStoredValuesTest, RepairIsNotWrittenBack) {
    engine::Prefs::setString("PetsDatas_allPetsLv", "[3,3]");
    restartProcess();
    // Creating the hub is what reads and repairs the list. Had the repair been saved, the text
    // would now have eleven elements.
    hub();
    EXPECT_EQ(storedText("PetsDatas_allPetsLv"), "[3,3]");
}

// Pets have indexes 0 to 10 and missions 0 to 6, so 11 and 7 are the first values past the end.
// SetCurrentPetId is not tried with -1 here, since that value means no pet and is accepted.
TEST_F(BadStoredValuesTest, IndexArgumentsOutsideTheirTablesAreRefused) {
    game::GameDataManager& m = hub();
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"ChangePetLevel", [&] { m.ChangePetLevel(11); }},
        {"ChangePetLevel", [&] { m.ChangePetLevel(-1); }},
        {"FirstTakePetValue", [&] { m.FirstTakePetValue(40); }},
        {"BuyPets", [&] { m.BuyPets(-3); }},
        {"UnlockMission", [&] { m.UnlockMission(7, 1); }},
        {"GetMission", [&] { m.GetMission(-1); }},
        {"SetCurrentPetId", [&] { m.SetCurrentPetId(11); }},
    };
    for (const auto& [operation, call] : calls) {
        // ChangePetLevel is called twice, and the error of the first call must not count for the
        // second.
        log().clear();
        call();
        EXPECT_TRUE(log().contains(engine::LogLevel::Error, operation)) << operation;
    }
    // One hub served all the calls, so a change made by any of these pet operations would show
    // here. The absent keys prove that a refused call does not even save the unchanged list.
    EXPECT_EQ(m.GetCurrentPetId(), -1);
    EXPECT_EQ(*game::PetGameData::AllPetsLv, ones(11));
    EXPECT_FALSE(stored("PetsDatas_allPetsLv"));
    EXPECT_FALSE(stored("Get_Mission_Reward_MissionLockOrNot"));
}

// The row for a level is at index level - 1 and its first element is the star count, so {2, 900,
// 1} gives level 1 two stars. Level 2 is the first one past the end, and 0 and -5 would give
// negative indexes.
TEST_F(BadStoredValuesTest, StarsOfALevelWithoutARowAreZero) {
    game::GameDataManager& m = hub();
    game::GameData::level_infos->push_back({2, 900, 1});
    for (const auto& [level, stars] : std::vector<std::pair<int, int>>{{1, 2}, {0, 0}, {-5, 0}, {2, 0}, {101, 0}})
        EXPECT_EQ(m.getLevelStars(level), stars) << "level " << level;
    // Empties only the mirror. The hub and its record still exist, so the 0 that follows shows
    // that the getter reads through the mirror and copes with a null one.
    game::GameData::level_infos.reset();
    EXPECT_EQ(m.getLevelStars(1), 0) << "before the hub has mirrored";
}

} // namespace
} // namespace state_tests

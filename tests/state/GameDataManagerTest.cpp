// The stored-data hub: mirrors, write-through of every operation, survival
// across a restart, the wipe and the failures at creation.
#include "StateTest.hpp"

#include <fstream>
#include <functional>

#include "state/Commondata.hpp"
#include "state/ConfigData.hpp"
#include "state/GameData.hpp"
#include "state/PetGameData.hpp"
#include "state/PropertyData.hpp"
#include "state/VorelinData.hpp"
#include "tutorial/Guidedata.hpp"

namespace state_tests {
namespace {

using game::Commondata;
using game::GameData;
using game::GameDataManager;
using game::Guidedata;
using game::PetGameData;
using game::PropertyData;

using GameDataManagerTest = StateTest;

// Scalars are compared by value because the statics hold copies. Lists are compared by pointer:
// record and mirror must hold the same object, or a change made through one would be missed when
// the other is saved.
TEST_F(GameDataManagerTest, CreationMirrorsTheRecordsAndSharesTheirLists) {
    // Must come before hub(), which creates the hub and fills the mirrors.
    EXPECT_FALSE(GameData::level_infos) << "no mirror before the hub";
    GameDataManager& m = hub();
    EXPECT_EQ(GameDataManager::Instance.get(), &m);
    EXPECT_TRUE(m.gameObject()->isPersistent());
    EXPECT_EQ(Commondata::coin_count, 1000);
    EXPECT_EQ(Commondata::HeartNumber, 5);
    EXPECT_TRUE(GameData::Music_state);
    EXPECT_TRUE(GameData::Sound_state);
    EXPECT_EQ(Guidedata::guide_and_level, -1);
    EXPECT_EQ(PetGameData::current_click_pet_ID, -1);
    EXPECT_EQ(PetGameData::AllPetsLv, m.Petdata->allPetsLv.shared());
    EXPECT_EQ(PetGameData::PetUnlockOrNot, m.Petdata->petUnlockOrNot.shared());
    EXPECT_EQ(PetGameData::PetUpdateLvNeedCoin, m.Petdata->petUpdateLvNeedCoin.shared());
    EXPECT_EQ(PetGameData::FirstTakePet, m.Petdata->FirstTakePet.shared());
    EXPECT_EQ(GameData::level_infos, m.data->level_infos.shared());
    EXPECT_EQ(GameData::MissionLockOrNot, m.MissionData->MissionLockOrNot.shared());
    EXPECT_EQ(GameData::GetMissionReward, m.MissionData->GetMissionReward.shared());
    EXPECT_EQ(GameDataManager::ensure(), &m) << "one hub per process";
}

// Each operation: what it stores under which key, and the mirror that must
// equal the store afterwards.
TEST_F(GameDataManagerTest, EveryOperationIsStoredAtOnceAndMirrored) {
    // A single expected number serves for both the store and the mirror, so switches are compared
    // as 0 or 1.
    struct Case {
        const char* operation;
        std::function<void(GameDataManager&)> run;
        const char* key;
        int storedValue;
        std::function<int()> mirror;
    };
    // Each row starts from the data set's values: 1000 coins, 5 hearts and no boosters. Coins have
    // no floor, so 1000 - 1100 is stored as -100, while boosters stop at 0. The setLevelNum row
    // subtracts 1 because getCurrentLevelNum answers the stored number plus one.
    const Case cases[] = {
        {"addCoins", [](auto& m) { m.addCoins(250); }, "global_item_coin_count", 1250,
         [] { return Commondata::coin_count; }},
        {"addCoins spends below 0", [](auto& m) { m.addCoins(-1100); }, "global_item_coin_count", -100,
         [] { return Commondata::coin_count; }},
        {"addPropertyNumOne", [](auto& m) { m.addPropertyNumOne(3); }, "global_item_property_num_one", 3,
         [] { return PropertyData::property_num_one; }},
        {"addPropertyNumNine floors at 0", [](auto& m) {
             // The first call gives 3; the second would give 3 - 5 = -2 and is held at 0. Starting
             // above 0 shows that the floor applies to the sum and not just to an empty count.
             m.addPropertyNumNine(3);
             m.addPropertyNumNine(-5);
         },
         "global_item_property_num_nine", 0, [] { return PropertyData::property_num_nine; }},
        {"addPropertyNumH", [](auto& m) { m.addPropertyNumH(2); }, "global_item_property_num_h", 2,
         [] { return PropertyData::property_num_h; }},
        {"addPropertyNumV", [](auto& m) { m.addPropertyNumV(4); }, "global_item_property_num_v", 4,
         [] { return PropertyData::property_num_v; }},
        {"addPropertyNumRef", [](auto& m) { m.addPropertyNumRef(1); }, "global_item_property_ref", 1,
         [] { return PropertyData::property_num_ref; }},
        {"setHeartNum", [](auto& m) { m.setHeartNum(3); }, "global_item_heart_num", 3,
         [] { return Commondata::HeartNumber; }},
        {"decrHeartNum", [](auto& m) { m.decrHeartNum(); }, "global_item_heart_num", 4,
         [] { return Commondata::HeartNumber; }},
        {"ChangeMusicState", [](auto& m) { m.ChangeMusicState(false); }, "global_item_isMusicOn", 0,
         [] { return int(GameData::Music_state); }},
        {"ChangeSoundState", [](auto& m) { m.ChangeSoundState(false); }, "global_item_isSoundOn", 0,
         [] { return int(GameData::Sound_state); }},
        {"SetCurrentPetId", [](auto& m) { m.SetCurrentPetId(4); }, "PetsDatas_currentPetId", 4,
         [] { return PetGameData::current_click_pet_ID; }},
        {"ChangeGuideLevelgameL", [](auto& m) { m.ChangeGuideLevelgameL(6); }, "GuideDatas_guide_level", 6,
         [] { return Guidedata::guide_and_level; }},
        {"ChangeLevelLCookit", [](auto& m) { m.ChangeLevelLCookit(true); }, "GuideDatas_guide_select_cookit", 1,
         [] { return int(Guidedata::guide_is_select_cookit); }},
        {"ChangeLevelLSnow", [](auto& m) { m.ChangeLevelLSnow(true); }, "GuideDatas_guide_select_snow", 1,
         [] { return int(Guidedata::guide_is_select_snow); }},
        {"ChangeLevelLSpin", [](auto& m) { m.ChangeLevelLSpin(true); }, "GuideDatas_guide_select_spin", 1,
         [] { return int(Guidedata::guide_is_select_spin); }},
        {"setLevelNum", [](auto& m) { m.setLevelNum(12); }, "global_item_level_num", 12,
         [] { return GameDataManager::Instance->getCurrentLevelNum() - 1; }},
        {"setLevelNumber", [](auto& m) { m.setLevelNumber(33); }, game::ConfigData::level_name, 33,
         [] { return GameDataManager::Instance->getLevelNumber(); }},
        {"SetisRated", [](auto& m) { m.SetisRated(); }, "global_item_isRated", 1,
         [] { return int(GameDataManager::Instance->GetRateStatus()); }},
    };
    for (const Case& c : cases) {
        // The store is emptied before the restart so that the new hub reads defaults. Otherwise
        // the second addCoins row would start from the 1250 left by the first.
        engine::Prefs::deleteAll();
        restartProcess();
        GameDataManager& m = hub();
        c.run(m);
        // Nothing between the operation and this read asks for a save, so the operation must have
        // written the value itself.
        EXPECT_EQ(storedInt(c.key), c.storedValue) << c.operation;
        EXPECT_EQ(c.mirror(), c.storedValue) << c.operation << ": the mirror differs from the store";
    }
}

// Each operation changes one element but stores the whole list as compact text without spaces,
// which the expected strings match exactly. ChangePetLevel adds one to the level, here 1 to 2; the
// others write their value at the given index.
TEST_F(GameDataManagerTest, ListOperationsChangeTheSharedListAndStoreIt) {
    GameDataManager& m = hub();
    m.BuyPets(2);
    m.FirstTakePetValue(5);
    m.ChangePetLevel(2);
    m.UnlockMission(3, 1);
    m.GetMission(0);
    EXPECT_EQ((*PetGameData::PetUnlockOrNot)[2], 1);
    EXPECT_EQ((*PetGameData::AllPetsLv)[2], 2);
    EXPECT_EQ((*GameData::MissionLockOrNot)[3], 1);
    EXPECT_EQ(storedText("PetsDatas_petUnlockOrNot"), "[0,0,1,0,0,0,0,0,0,0,0]");
    EXPECT_EQ(storedText("PetsDatas_FirstTakePet"), "[0,0,0,0,0,1,0,0,0,0,0]");
    EXPECT_EQ(storedText("PetsDatas_allPetsLv"), "[1,1,2,1,1,1,1,1,1,1,1]");
    EXPECT_EQ(storedText("Get_Mission_Reward_MissionLockOrNot"), "[0,0,0,1,0,0,0]");
    EXPECT_EQ(storedText("Get_Mission_Reward_GetMissionReward"), "[1,0,0,0,0,0,0]");

    // A change made in place through a mirror is saved by the next save of the list.
    (*GameData::MissionLockOrNot)[6] = 1;
    m.UnlockMission(0, 1);
    EXPECT_EQ(storedText("Get_Mission_Reward_MissionLockOrNot"), "[1,0,0,1,0,0,1]");
}

// Levels start at 1, so eight calls reach 9, the ninth reaches 10 and the tenth has no effect. The
// checks thus stand just below the limit, on it and past it.
TEST_F(GameDataManagerTest, PetLevelStopsAtTen) {
    GameDataManager& m = hub();
    for (int i = 0; i < 8; ++i) m.ChangePetLevel(1);
    EXPECT_EQ((*PetGameData::AllPetsLv)[1], 9);
    m.ChangePetLevel(1);
    EXPECT_EQ((*PetGameData::AllPetsLv)[1], 10);
    m.ChangePetLevel(1);
    EXPECT_EQ((*PetGameData::AllPetsLv)[1], 10);
    EXPECT_EQ(storedText("PetsDatas_allPetsLv"), "[1,10,1,1,1,1,1,1,1,1,1]");
}

TEST_F(GameDataManagerTest, CountsSaturateInsteadOfWrapping) {
    GameDataManager& m = hub();
    // This first addition already passes the int range: 1000 + 2147483000 = 2147484000, which is
    // 353 above the maximum. The second starts from the maximum and must stay there. Signed
    // overflow is undefined in C++, so the limit has to be applied before an int sum can overflow.
    m.addCoins(2147483000);
    m.addCoins(2147483000);
    EXPECT_EQ(Commondata::coin_count, 2147483647);
    // Starts from 0, so this call lands exactly on the maximum without being cut; the next one
    // tests the limit.
    m.addPropertyNumOne(2147483647);
    m.addPropertyNumOne(5);
    EXPECT_EQ(PropertyData::property_num_one, 2147483647);
    // Puts the count on its floor first, so that the decrement has nothing left to take.
    m.setHeartNum(0);
    m.decrHeartNum();
    EXPECT_EQ(Commondata::HeartNumber, 0) << "hearts do not go below 0";
    EXPECT_EQ(storedInt("global_item_heart_num"), 0);
}

// Changes values in several records, restarts, and reads them back through a new hub. The numbers
// differ from the defaults, so a value that was not saved cannot pass by chance.
TEST_F(GameDataManagerTest, EverythingSurvivesARestartOfTheProgram) {
    {
        // The block ends the life of this reference before the restart, after which it would refer
        // to a hub that is gone.
        GameDataManager& m = hub();
        m.addCoins(-400);
        m.addPropertyNumRef(2);
        m.setHeartNum(2);
        m.setHeartTime("1700000123");
        m.ChangeMusicState(false);
        m.BuyPets(7);
        m.SetCurrentPetId(7);
        m.ChangeGuideLevelgameL(3);
        m.UnlockMission(1, 1);
        // This key and that of setLevelNumber are separate. The stored 4 reads back as 5 because
        // getCurrentLevelNum adds one, while setLevelNumber(5) reads back as 5 unchanged.
        m.setLevelNum(4);
        m.setLevelNumber(5);
        // Pushing through the mirror changes only the list in memory. It reaches the store through
        // Set_level_infos on the hub's record, which shares that list.
        GameData::level_infos->push_back({3, 2400, 2});
        m.data->Set_level_infos();
    }
    restartProcess();
    // Checked before the new hub is made, to show that the values below come from the store and
    // not from statics that outlived the restart. The coin mirror is 0 here, not 1000, because the
    // data set's value arrives only with the hub.
    EXPECT_FALSE(GameDataManager::Instance) << "the old process state is gone";
    EXPECT_EQ(Commondata::coin_count, 0);

    GameDataManager& m = hub();
    EXPECT_EQ(Commondata::coin_count, 600);
    EXPECT_EQ(PropertyData::property_num_ref, 2);
    EXPECT_EQ(Commondata::HeartNumber, 2);
    EXPECT_EQ(m.getHeartTime(), "1700000123");
    EXPECT_FALSE(GameData::Music_state);
    EXPECT_EQ((*PetGameData::PetUnlockOrNot)[7], 1);
    EXPECT_EQ(PetGameData::current_click_pet_ID, 7);
    // Creation copies a chosen pet to the shown pet as well, though no call above set the latter.
    EXPECT_EQ(PetGameData::current_show_pet_id, 7);
    EXPECT_EQ(Guidedata::guide_and_level, 3);
    EXPECT_EQ((*GameData::MissionLockOrNot)[1], 1);
    EXPECT_EQ(m.getCurrentLevelNum(), 5);
    EXPECT_EQ(m.getLevelNumber(), 5);
    EXPECT_EQ(m.getLevelStars(1), 3);
}

// A pet is chosen first so that -1 has to replace a stored 3. Unlike 11, it is a valid argument
// and is written to the store.
TEST_F(GameDataManagerTest, NoPetChosenLeavesTheShownPetAlone) {
    hub().SetCurrentPetId(3);
    hub().SetCurrentPetId(-1);
    restartProcess();
    // Must stand between the restart, which resets the statics, and hub(), which would overwrite
    // the 6 if it copied -1 to the shown pet.
    PetGameData::current_show_pet_id = 6;
    hub();
    EXPECT_EQ(storedInt("PetsDatas_currentPetId"), -1);
    EXPECT_EQ(PetGameData::current_show_pet_id, 6);
}

// A switch the level HUD changed on its own record copy must not make the
// hub's later change a silent no-op.
TEST_F(GameDataManagerTest, SwitchChangedThroughAnotherCopyIsStillStoredByTheHub) {
    GameDataManager& m = hub();
    // The fetch gives a separate record, so switching music off here stores 0 while the hub's own
    // copy still says true.
    auto hudCopy = game::VorelinData::fetch<game::GlobalDataItem>("global_item");
    hudCopy->isMusicOn = false;
    // The hub sets the value its copy already holds. A setter that skipped equal values would
    // leave 0 in the store, and music would be off after the next start.
    m.ChangeMusicState(true);
    EXPECT_EQ(storedInt("global_item_isMusicOn"), 1);
    restartProcess();
    hub();
    EXPECT_TRUE(GameData::Music_state);
}

TEST_F(GameDataManagerTest, CleanAllDataWipesTheStoreAndMirrorsTheDefaults) {
    GameDataManager& m = hub();
    m.addCoins(5000);
    m.BuyPets(1);
    m.setLevelNumber(9);
    m.setLevelNum(20);
    m.UnlockMission(2, 1);
    // This static is not among those the hub mirrors, so the wipe must leave it at 1.
    GameData::MissionStartOrNot[0] = 1;
    // Holding the old list keeps it alive, so a new list cannot reuse its address and the pointer
    // comparison below is reliable.
    const auto oldPets = PetGameData::PetUnlockOrNot;

    // Wipes the store and refreshes records and mirrors on the same hub, so m stays valid. Code
    // that kept a pointer to an earlier list, as oldPets does, must take it from the mirror again.
    m.cleanAllData();

    EXPECT_EQ(m.getLevelNumber(), 0);
    EXPECT_EQ(m.getCurrentLevelNum(), 1);
    EXPECT_EQ(Commondata::coin_count, 1000);
    EXPECT_NE(PetGameData::PetUnlockOrNot, oldPets) << "the mirrored lists are new objects";
    EXPECT_EQ(*PetGameData::PetUnlockOrNot, std::vector<int>(11, 0));
    EXPECT_EQ(*GameData::MissionLockOrNot, std::vector<int>(7, 0));
    EXPECT_EQ(GameData::MissionStartOrNot[0], 1) << "statics the hub does not mirror keep their values";
    // The defaults are back in memory but are not written: the keys are absent, and an absent key
    // reads as the data set's value.
    EXPECT_FALSE(stored("global_item_coin_count"));
    EXPECT_FALSE(stored(game::ConfigData::level_name));
}

TEST_F(GameDataManagerTest, ASecondHubRemovesItselfAndTheFirstStaysInUse) {
    GameDataManager& first = hub();
    engine::SceneObject* other = h().engine().create("another hub");
    other->addComponent<GameDataManager>();
    // A step passes before the checks so that the second hub's removal has taken effect when the
    // hubs are counted.
    h().step();
    EXPECT_EQ(GameDataManager::Instance.get(), &first);
    EXPECT_TRUE(log().contains(engine::LogLevel::Warning, "a hub already exists"));
    EXPECT_EQ(h().engine().findObjectsOfType<GameDataManager>().size(), 1u);
}

// Runs the hub on a data set written by the test itself. useDataSetText has to come before hub(),
// because the records take their fields and defaults from the data set when the hub is created.
class BrokenDataSetTest : public StateTest {
protected:
    void useDataSetText(const std::string& text) {
        // The process id keeps test processes that run at the same time from overwriting each
        // other's file.
        file_ = std::filesystem::temp_directory_path() / ("vorelin-" + std::to_string(::getpid()) + ".json");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before useFile is given its path.
        std::ofstream(file_) << text;
        game::VorelinData::useFile(file_);
    }
    void TearDown() override { std::filesystem::remove(file_); }

private:
    std::filesystem::path file_;
};

TEST_F(BrokenDataSetTest, AFileThatDoesNotParseIsLoggedAndTheHubWorksFromTheStore) {
    // 420 is neither the usual default of 1000 nor zero, so reading it back proves that it came
    // from the store.
    engine::Prefs::setInt("global_item_coin_count", 420);
    // The text breaks off inside the items array, so no item or default can be taken from it.
    useDataSetText("{\"name\": \"Vorelin_data\", \"items\": [");
    GameDataManager& m = hub();
    EXPECT_TRUE(log().contains(engine::LogLevel::Plain, game::VorelinData::kOpenFailedLine));
    EXPECT_EQ(Commondata::coin_count, 420) << "saved progress is kept";
    m.addCoins(80);
    EXPECT_EQ(storedInt("global_item_coin_count"), 500);
    // The per-pet lists are made up to size, so pet operations still work.
    m.BuyPets(10);
    // 10 is the last valid pet index, so this works only if the list has its full eleven elements
    // although the data set supplied none.
    EXPECT_EQ((*PetGameData::PetUnlockOrNot)[10], 1);
    EXPECT_EQ(storedText("PetsDatas_petUnlockOrNot"), "[0,0,0,0,0,0,0,0,0,0,1]");
}

TEST_F(BrokenDataSetTest, AMissingItemIsLoggedOnce) {
    // The set parses but holds just one item. Several others that the hub reads, PetsDatas among
    // them, are absent, so a count of 1 means that later misses do not repeat the line.
    useDataSetText(R"({"name": "Vorelin_data", "items": [{"key": "global_item", "fields": [
        {"name": "coin_count", "type": "int", "default": 10}]}]})");
    hub();
    EXPECT_EQ(log().count(game::VorelinData::kFetchFailedLine), 1);
    // The 10 comes from this file and shows that the item which is present is still used.
    EXPECT_EQ(Commondata::coin_count, 10);
    EXPECT_TRUE(PetGameData::AllPetsLv) << "mirrors exist even for a missing item";
}

// global_item exists here with a single field. The others get the zero value of their type:
// coin_count becomes 0 and not 1000, since that default lives in the data set alone, and
// level_infos becomes an empty list. heart_num is the counter-check, being present, not reported
// and read as 5.
TEST_F(BrokenDataSetTest, AFieldMissingFromTheSetIsLoggedAndTakesTheZeroValue) {
    useDataSetText(R"({"name": "Vorelin_data", "items": [{"key": "global_item", "fields": [
        {"name": "heart_num", "type": "int", "default": 5}]}]})");
    hub();
    EXPECT_TRUE(log().contains(engine::LogLevel::Error, "Data set item global_item has no field coin_count; using 0"));
    EXPECT_TRUE(log().contains(engine::LogLevel::Error, "has no field level_infos; using an empty list"));
    EXPECT_FALSE(log().contains("has no field heart_num"));
    EXPECT_EQ(Commondata::coin_count, 0);
    EXPECT_EQ(Commondata::HeartNumber, 5);
}

} // namespace
} // namespace state_tests

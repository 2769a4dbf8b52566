// The typed records of "Vorelin_data": defaults, stored keys, write-through,
// copies, list encodings and resets.
#include "StateTest.hpp"

#include "state/DailyRewardItem.hpp"
#include "state/DataItemKeys.hpp"
#include "state/GlobalDataItem.hpp"
#include "state/GuideDataItem.hpp"
#include "state/MissionDataItem.hpp"
#include "state/PetsDataItem.hpp"
#include "state/VorelinData.hpp"

namespace state_tests {
namespace {

using game::DataItemKeys;
using game::VorelinData;

// Every call gives the caller a record of its own, filled from the store at that moment. Two calls
// with one key therefore return copies that do not see each other's later changes.
template <class T>
std::unique_ptr<T> fetch(const char* key) {
    return VorelinData::fetch<T>(key);
}

// Calling this inside an expectation is a fresh read of the store, not a look at a record fetched
// earlier.
std::unique_ptr<game::GlobalDataItem> global() { return fetch<game::GlobalDataItem>(DataItemKeys::global_data_global_item); }
std::unique_ptr<game::PetsDataItem> pets() { return fetch<game::PetsDataItem>(DataItemKeys::Pets_Data_PetsDatas); }

using RecordsTest = StateTest;

TEST_F(RecordsTest, FreshStoreReadsTheDataSetsDefaults) {
    auto g = global();
    EXPECT_TRUE(g->isMusicOn);
    EXPECT_TRUE(g->isSoundOn);
    EXPECT_FALSE(g->isRated);
    EXPECT_EQ(g->coin_count, 1000);
    EXPECT_EQ(g->level_num, 0);
    EXPECT_EQ(g->heart_num, 5);
    // Pointers let the loop examine the record's own fields without copying them.
    for (const game::Stored<int>* booster :
         {&g->property_num_one, &g->property_num_nine, &g->property_num_h, &g->property_num_v, &g->property_ref})
        EXPECT_EQ(*booster, 0) << booster->name();
    EXPECT_EQ(g->heart_time.get(), "0");
    EXPECT_TRUE(g->level_infos->empty());

    auto p = pets();
    EXPECT_EQ(p->currentPetId, -1);
    EXPECT_EQ(*p->allPetsLv, std::vector<int>(11, 1));
    EXPECT_EQ(*p->petUnlockOrNot, std::vector<int>(11, 0));
    EXPECT_EQ(*p->FirstTakePet, std::vector<int>(11, 0));
    const auto& prices = *p->petUpdateLvNeedCoin;
    // Stops the test on a short list, because the loop below reads up to prices[9]. It compares
    // index 2 with 1 and so on up to 9 with 8, and leaves entry 0 out.
    ASSERT_GE(prices.size(), 10u);
    for (int level = 2; level <= 9; ++level) EXPECT_GT(prices[level], prices[level - 1]) << "level " << level;

    auto guide = fetch<game::GuideDataItem>(DataItemKeys::Guide_Data_GuideDatas);
    EXPECT_FALSE(guide->guide_select_cookit || guide->guide_select_snow || guide->guide_select_spin);
    EXPECT_EQ(guide->guide_level, -1);
    auto missions = fetch<game::MissionDataItem>(DataItemKeys::Mission_data_Get_Mission_Reward);
    EXPECT_EQ(*missions->GetMissionReward, std::vector<int>(7, 0));
    EXPECT_EQ(*missions->MissionLockOrNot, std::vector<int>(7, 0));
    auto reward = fetch<game::DailyRewardItem>(DataItemKeys::dailyreward_default_daily_rewardData);
    EXPECT_EQ(reward->days, 0);
    EXPECT_EQ(*reward->isReward, std::vector<bool>(7, false));

    // An absent key is the normal state of a fresh store and must not be reported as a damaged
    // value.
    EXPECT_FALSE(log().contains(engine::LogLevel::Warning, "Stored value"));
}

// Assigning to a scalar field stores it at once. A list is changed in place through its pointer,
// which the field cannot notice, so the matching Set_ call is needed to write it. Bools are stored
// as 0 or 1 inside lists as well.
TEST_F(RecordsTest, EveryFieldIsStoredUnderItemKeyUnderscoreFieldName) {
    auto g = global();
    g->coin_count = 4321;
    g->isMusicOn = false;
    g->heart_time = "1700000000";
    g->level_infos->push_back({2, 1500, 1});
    g->Set_level_infos();
    auto r = fetch<game::DailyRewardItem>(DataItemKeys::dailyreward_default_daily_rewardData);
    (*r->isReward)[2] = true;
    r->Set_isReward();

    EXPECT_EQ(storedInt("global_item_coin_count"), 4321);
    EXPECT_EQ(storedInt("global_item_isMusicOn"), 0) << "a bool is stored as 0 or 1";
    EXPECT_EQ(storedText("global_item_heart_time"), "1700000000");
    EXPECT_EQ(storedText("global_item_level_infos"), "[[2,1500,1]]");
    EXPECT_EQ(storedText("rewardData_isReward"), "[0,0,1,0,0,0,0]");
}

TEST_F(RecordsTest, AChangeIsStoredAtOnceAndSeenByLaterFetchesNotByEarlierCopies) {
    // Fetched before the change so that it can be compared with a copy fetched after it.
    auto before = pets();
    auto writer = pets();
    writer->currentPetId = 3;
    (*writer->allPetsLv)[3] = 4;
    // Without this call the new level would stay in the writer's list, and the later fetch would
    // still read 1.
    writer->Set_allPetsLv();

    auto after = pets();
    EXPECT_EQ(after->currentPetId, 3);
    EXPECT_EQ((*after->allPetsLv)[3], 4);
    EXPECT_EQ(before->currentPetId, -1) << "copies do not see each other";
    EXPECT_EQ((*before->allPetsLv)[3], 1);
}

// A switch turned off through one copy and back on through another copy,
// fetched before the change, must end up on in the store.
TEST_F(RecordsTest, SettingChangedInOneCopyAndBackInAnotherIsStoredAsLeft) {
    // change and changeBack are run on different records, and isAsLeft is asked of a third one.
    struct Case {
        const char* what;
        std::function<void(game::GlobalDataItem&)> change, changeBack;
        std::function<bool(game::GlobalDataItem&)> isAsLeft;
    };
    // Each changeBack sets the data set's own value, which is what the stale copy still holds. For
    // coins, the other copy stores 0, then the stale one, still at 1000, is assigned 1000. If
    // equal values were skipped, the store would keep 0.
    const Case cases[] = {
        {"music switch", [](auto& g) { g.isMusicOn = false; }, [](auto& g) { g.isMusicOn = true; },
         [](auto& g) { return g.isMusicOn.get(); }},
        {"sound switch", [](auto& g) { g.isSoundOn = false; }, [](auto& g) { g.isSoundOn = true; },
         [](auto& g) { return g.isSoundOn.get(); }},
        {"heart timer", [](auto& g) { g.heart_time = "1700000000"; }, [](auto& g) { g.heart_time = "0"; },
         [](auto& g) { return g.heart_time.get() == "0"; }},
        {"coins", [](auto& g) { g.coin_count = 0; }, [](auto& g) { g.coin_count = 1000; },
         [](auto& g) { return g.coin_count == 1000; }},
    };
    // No cleaning is needed between rows: each is meant to end with the default in the store,
    // which is what the next one starts from.
    for (const Case& c : cases) {
        auto stale = global();
        auto other = global();
        c.change(*other);
        c.changeBack(*stale); // this copy still holds the value it sets
        EXPECT_TRUE(c.isAsLeft(*global())) << c.what;
    }
}

TEST_F(RecordsTest, BoolReadsTrueOnlyForAStoredOne) {
    // 2 and -1 are here because C++ would convert them to true; only 1 counts as true for a stored
    // bool. Every round fetches a new record, so no restart is needed.
    for (const auto& [storedValue, expected] : std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
        engine::Prefs::setInt("global_item_isRated", storedValue);
        EXPECT_EQ(global()->isRated.get(), expected) << "stored " << storedValue;
    }
}

// Removing the key, instead of storing 1000, keeps the field tied to the data set: if its default
// changes later, the new one is read.
TEST_F(RecordsTest, ResetOfAFieldDeletesItsKeyAndTakesTheDataSetValue) {
    auto g = global();
    g->coin_count = 7;
    EXPECT_TRUE(g->Reset_coin_count());
    EXPECT_EQ(g->coin_count, 1000);
    EXPECT_FALSE(stored("global_item_coin_count")) << "the default is not written";
}

TEST_F(RecordsTest, ResetAllLeavesNoStoredKeyAndReplacesEveryList) {
    auto p = pets();
    p->currentPetId = 2;
    (*p->petUnlockOrNot)[2] = 1;
    p->Set_petUnlockOrNot();
    // Keeps the old list alive beyond the reset, both for the address comparison and to look at
    // its contents afterwards.
    const auto oldList = p->petUnlockOrNot.shared();

    p->ResetAll();

    // Goes through the record's own field list, so a field added to that list is covered without a
    // change here.
    for (const game::StoredFieldBase* f : p->fields()) EXPECT_FALSE(stored(f->storedKey())) << f->storedKey();
    EXPECT_EQ(p->currentPetId, -1);
    EXPECT_EQ(*p->petUnlockOrNot, std::vector<int>(11, 0));
    EXPECT_NE(p->petUnlockOrNot.shared(), oldList) << "holders of the old list no longer share it";
    // The old list still has its 1, so the reset made a new list and did not clear the old one in
    // place. Whoever shares a record's list has to fetch the pointer again after a reset.
    EXPECT_EQ((*oldList)[2], 1);
}

TEST_F(RecordsTest, AnItemMissingFromTheDataSetReadsOnlyWhatIsStored) {
    engine::Prefs::setInt("unknown_item_coin_count", 77);
    // Starts as true so that the false below can only have been set by the fetch.
    bool found = true;
    auto g = VorelinData::fetch<game::GlobalDataItem>("unknown_item", &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(g->Key, "unknown_item");
    // The stored key is built from the item key passed in, so 77 is found although the data set
    // has no such item. heart_num has neither a stored value nor a default and reads 0.
    EXPECT_EQ(g->coin_count, 77);
    EXPECT_EQ(g->heart_num, 0);
    // Asserted first because the next line dereferences the list.
    ASSERT_TRUE(g->level_infos.shared()) << "never a null list";
    EXPECT_TRUE(g->level_infos->empty());
}

// The authored file and the record classes must agree field for field, or a
// field silently reads as zero.
TEST_F(RecordsTest, DataSetFileMatchesEveryRecordFieldByNameAndType) {
    // Held by base pointer so that one loop can check records of different classes.
    std::vector<std::unique_ptr<game::DataSetItem>> records;
    records.push_back(global());
    records.push_back(pets());
    records.push_back(fetch<game::GuideDataItem>(DataItemKeys::Guide_Data_GuideDatas));
    records.push_back(fetch<game::MissionDataItem>(DataItemKeys::Mission_data_Get_Mission_Reward));
    records.push_back(fetch<game::DailyRewardItem>(DataItemKeys::dailyreward_default_daily_rewardData));
    for (const auto& record : records) {
        const auto entry = VorelinData::entry(record->Key);
        // A missing entry must end the test here, since the lines below dereference it.
        ASSERT_TRUE(entry) << record->Key;
        // Equal sizes must be certain before one index is used on both lists. This also catches a
        // field that exists on one side only.
        ASSERT_EQ(entry->fields().size(), record->fields().size()) << record->Key;
        // Fields are compared by position, so the file must list them in the same order as the
        // record class, not just under the same names.
        for (std::size_t i = 0; i < entry->fields().size(); ++i) {
            EXPECT_EQ(entry->fields()[i].name, record->fields()[i]->name()) << record->Key << " field " << i;
            EXPECT_EQ(entry->fields()[i].type, record->fields()[i]->type()) << record->Key << " field " << i;
        }
    }
    EXPECT_EQ(pets()->petUnlockOrNot.storedKey(), "PetsDatas_petUnlockOrNot");
    // Covers the fetches above: a field whose type in the file differs from the record's is
    // reported with this text.
    EXPECT_FALSE(log().contains(engine::LogLevel::Warning, "the game reads it as"));
}

} // namespace
} // namespace state_tests

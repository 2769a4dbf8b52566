// The static holders start every process at their defaults.
#include "StateTest.hpp"

#include <algorithm>

#include "platform/services/ServiceSettings.hpp"
#include "state/Commondata.hpp"
#include "state/ConfigData.hpp"
#include "state/GameData.hpp"
#include "state/StateStatics.hpp"

namespace state_tests {
namespace {

using game::Commondata;
using game::GameData;

using StaticHoldersTest = StateTest;

TEST_F(StaticHoldersTest, StartUpValues) {
    EXPECT_EQ(Commondata::PieceX, -1);
    EXPECT_EQ(Commondata::PieceY, -1);
    EXPECT_FALSE(Commondata::pause);
    EXPECT_TRUE(GameData::isFirstLoadGame);
    EXPECT_FALSE(GameData::IsTest) << "no free coins in a normal build";
    EXPECT_FALSE(GameData::GetMissionReward);
    EXPECT_FALSE(GameData::MissionLockOrNot);
    EXPECT_FALSE(GameData::level_infos);
    // Only the lengths are compared, so an entry added to one list needs a partner in the other,
    // whatever their values.
    EXPECT_EQ(GameData::MissionLockNeedLevel.size(), GameData::UnlockMissionCoin.size());
    // The video placements start as the ones the service settings name.
    const auto settings = engine::ServiceSettings::loadFile(engine::ServiceSettings::defaultFile());
    // The expected names are read from the settings file itself, so editing a placement there does
    // not break this check.
    EXPECT_EQ(GameData::videoAdsVideoZoneId, settings.defaultPlacement);
    EXPECT_EQ(GameData::videoAdsRewardedVideoZoneId, settings.rewardedPlacement);
    // The pet offers sit on levels of the map, in order.
    EXPECT_FALSE(GameData::PetAdsShowLevel.empty());
    // An empty list would count as sorted, which is why emptiness is ruled out first; equal
    // neighbours pass too.
    EXPECT_TRUE(std::is_sorted(GameData::PetAdsShowLevel.begin(), GameData::PetAdsShowLevel.end()));
    for (int level : GameData::PetAdsShowLevel) {
        EXPECT_GE(level, 1);
        EXPECT_LE(level, Commondata::GameTotalLevelNumber);
    }
}

TEST_F(StaticHoldersTest, TheChosenLevelIsStoredUnderItsKeyAndMustBeALevelOfTheMap) {
    // Saved progress names the key; it must not change.
    hub().setLevelNumber(100);
    // A missing key would read as -12345, so 100 here proves that the hub wrote under exactly this
    // key.
    EXPECT_EQ(storedInt("RiziVevaz_Level_Name"), 100);
    // The literal is spelled out again so that a changed constant fails even when writing and
    // reading still agree with each other.
    EXPECT_STREQ(game::ConfigData::level_name, "RiziVevaz_Level_Name");
    EXPECT_EQ(hub().getLevelNumber(), 100) << "the last level of the map";
    hub().setLevelNumber(101);
    EXPECT_EQ(hub().getLevelNumber(), 0) << "past the map";
}

TEST_F(StaticHoldersTest, ResetUndoesChangesMadeInPlace) {
    // Each kind of change is made once: an element overwritten, a list grown, a flag set, a list
    // replaced and plain numbers assigned.
    GameData::MissionStartOrNot[2] = 1;
    GameData::weaponLevel.push_back(100);
    GameData::show_room = true;
    GameData::friends_name = {"a friend"};
    Commondata::PieceX = 3;
    Commondata::coin_count = 99;
    game::resetStateStatics();
    // Comparing whole vectors checks the length as well as the element at index 2.
    EXPECT_EQ(GameData::MissionStartOrNot, std::vector<int>(7, 0));
    EXPECT_EQ(GameData::weaponLevel, (std::vector<int>{8, 14, 31, 41, 51, 61, 71, 81, 91}));
    EXPECT_FALSE(GameData::show_room);
    EXPECT_TRUE(GameData::friends_name.empty());
    EXPECT_EQ(Commondata::PieceX, -1);
    EXPECT_EQ(Commondata::coin_count, 0);
}

TEST_F(StaticHoldersTest, PointerIsNotOverAUIWhenThereIsNone) { EXPECT_FALSE(GameData::IsPointerOverUI()); }

TEST_F(StaticHoldersTest, AccountSettingsComeFromTheSettingsFile) {
    // The result is dropped: the call makes sure the manager exists before the fields are read.
    hub();
    EXPECT_NE(GameData::googleShareUrl.find("https://"), std::string::npos);
    EXPECT_FALSE(GameData::videoAdsGameId.empty());
}

} // namespace
} // namespace state_tests

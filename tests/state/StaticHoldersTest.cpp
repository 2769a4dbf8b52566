// The static holders start every process at their defaults.
#include "StateTest.hpp"

#include "state/Commondata.hpp"
#include "state/ConfigData.hpp"
#include "state/Constants.hpp"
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
    EXPECT_EQ(Commondata::GameTotalLevelNumber, 100);
    EXPECT_TRUE(GameData::isFirstLoadGame);
    EXPECT_FALSE(GameData::IsTest) << "no free coins in a normal build";
    EXPECT_FALSE(GameData::GetMissionReward);
    EXPECT_FALSE(GameData::MissionLockOrNot);
    EXPECT_FALSE(GameData::level_infos);
    EXPECT_EQ(GameData::videoAdsVideoZoneId, "defaultZone");
    EXPECT_EQ(GameData::videoAdsRewardedVideoZoneId, "rewardedVideoZone");
    EXPECT_EQ(GameData::MissionLockNeedLevel.size(), GameData::UnlockMissionCoin.size());
    EXPECT_EQ(GameData::PetAdsShowLevel.size(), 20u);
    EXPECT_STREQ(game::ConfigData::level_name, "RiziVevaz_Level_Name");
    EXPECT_EQ(game::Constants::buy_movetime_need_coin, 1800);
}

TEST_F(StaticHoldersTest, ResetUndoesChangesMadeInPlace) {
    GameData::MissionStartOrNot[2] = 1;
    GameData::weaponLevel.push_back(100);
    GameData::show_room = true;
    GameData::friends_name = {"a friend"};
    Commondata::PieceX = 3;
    Commondata::coin_count = 99;
    game::resetStateStatics();
    EXPECT_EQ(GameData::MissionStartOrNot, std::vector<int>(7, 0));
    EXPECT_EQ(GameData::weaponLevel, (std::vector<int>{8, 14, 31, 41, 51, 61, 71, 81, 91}));
    EXPECT_FALSE(GameData::show_room);
    EXPECT_TRUE(GameData::friends_name.empty());
    EXPECT_EQ(Commondata::PieceX, -1);
    EXPECT_EQ(Commondata::coin_count, 0);
}

TEST_F(StaticHoldersTest, PointerIsNotOverAUIWhenThereIsNone) { EXPECT_FALSE(GameData::IsPointerOverUI()); }

TEST_F(StaticHoldersTest, AccountSettingsComeFromTheSettingsFile) {
    hub();
    EXPECT_NE(GameData::googleShareUrl.find("https://"), std::string::npos);
    EXPECT_FALSE(GameData::videoAdsGameId.empty());
}

} // namespace
} // namespace state_tests

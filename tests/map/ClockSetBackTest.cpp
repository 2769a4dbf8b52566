// The machine's clock set back (by the player, a time zone, a corrected
// clock that ran ahead) while something on the map counts time: no wait
// grows longer than its full length, nothing stays locked until the clock
// catches up, and nothing already paid today is paid again.
#include "tests/map/FrontTestSupport.hpp"

#include "state/Commondata.hpp"
#include "state/ConfigData.hpp"
#include "state/GameDataManager.hpp"

using namespace front_tests;

namespace {

constexpr int64_t kNow = 1'800'000'000;
constexpr int64_t kHour = 3600, kDay = 86400;

game::GameDataManager& hub() { return *game::GameDataManager::Instance; }

} // namespace

TEST_F(FrontTest, HeartsTakenBeforeTheClockWentBackComeBackAfterTheirOwnWait) {
    for (const int64_t back : {kHour, 10 * 365 * kDay}) {
        engine::Clock::setFixed(kNow);
        hub().setHeartNum(game::ConfigData::maxLife);
        hub().stopHeartTimer();
        // A level left through its pause menu: the heart it costs starts the timer.
        open("5");
        h().stepSeconds(3);
        ASSERT_TRUE(input().clickWidget("UI Root/HUD/TopBar/Pause"));
        ASSERT_TRUE(input().clickWidget("UI Root/Pause/Exit"));
        h().step();
        ASSERT_EQ(game::Commondata::HeartNumber, game::ConfigData::maxLife - 1) << back;
        ASSERT_EQ(e().activeScene().name, "LevelScene");

        engine::Clock::setFixed(kNow - back);
        restartProcess();
        open("LevelScene");
        h().step(7);
        EXPECT_EQ(text("UI Root/TopBar/Hearts/Time"), "10:00") << "back by " << back << " s: one heart's wait, no more";
        engine::Clock::advance(game::ConfigData::every_heart_need_time + 1);
        h().step(12);
        EXPECT_EQ(game::Commondata::HeartNumber, game::ConfigData::maxLife) << "back by " << back << " s";
        EXPECT_EQ(text("UI Root/TopBar/Hearts/Time"), "MAX");
    }
}

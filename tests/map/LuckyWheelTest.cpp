// The lucky wheel on the map: a free spin a day, then 1000 coins more each
// spin, the shop when the coins are short, and every prize paid as its
// sector says.
#include "harness/KilledWrites.hpp"
#include "tests/map/FrontTestSupport.hpp"

#include "boosters/BoosterTags.hpp"
#include "map/LuckySpin.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"
#include "state/PropertyData.hpp"

using namespace front_tests;

namespace {

constexpr const char* kWheel = "UI Root/PanelLucky/Wheel";

class LuckyWheelTest : public FrontTest {
protected:
    void openWheel() {
        engine::Clock::setFixed(1772445600);
        open("LevelScene");
        ASSERT_TRUE(input().clickWidget("UI Root/BottomBar/Spin"));
        h().step();
        ASSERT_TRUE(shown("UI Root/PanelLucky"));
    }
    void setCoins(int coins) { game::GameDataManager::Instance->addCoins(coins - game::Commondata::coin_count); }
    int boosters() {
        int sum = 0;
        for (int tag = 1; tag <= 5; ++tag) sum += game::BoosterTags::count(tag);
        return sum;
    }
    // Spins and lets the wheel stop; the prize number it paid.
    int spin() {
        if (!input().clickWidget(std::string(kWheel) + "/Spin") || !game::LuckySpin::isRotation) return 0;
        for (int i = 0; i < 600 && game::LuckySpin::isRotation; ++i) h().step();
        auto* wheel = e().find(kWheel)->getComponent<game::LuckySpin>();
        return game::LuckySpin::isRotation ? 0 : wheel->num;
    }
};

} // namespace

TEST_F(LuckyWheelTest, SectorsByAngle) {
    const std::pair<int, int> cases[] = {{0, 1}, {44, 1}, {45, 8}, {90, 7}, {135, 6}, {179, 6}, {180, 5},
                                         {-180, 5}, {-135, 4}, {-91, 4}, {-90, 3}, {-45, 2}, {-1, 2}};
    for (const auto& [angle, prize] : cases) EXPECT_EQ(game::LuckySpin::prizeOfAngle(angle), prize) << angle;
}

TEST_F(LuckyWheelTest, FreeOnceADayThenDearerAndPaidAsTheSectorSays) {
    openWheel();
    EXPECT_TRUE(shown(std::string(kWheel) + "/Spin/Free"));
    setCoins(5000);
    // Prize number: coins and boosters it pays.
    const std::pair<int, int> pays[9] = {{0, 0}, {500, 0}, {0, 1}, {1000, 0}, {0, 3}, {0, 1}, {0, 1}, {0, 1}, {0, 1}};
    const int prices[3] = {0, 1000, 2000};
    for (int k = 0; k < 3; ++k) {
        const int coins = game::Commondata::coin_count, before = boosters();
        const int prize = spin();
        ASSERT_GE(prize, 1) << "spin " << k + 1 << " stops";
        EXPECT_EQ(game::Commondata::coin_count - coins, pays[prize].first - prices[k]) << "spin " << k + 1 << " prize " << prize;
        EXPECT_EQ(boosters() - before, pays[prize].second) << "prize " << prize;
        EXPECT_EQ(engine::Prefs::getInt("DayIsLucky"), k + 1);
        EXPECT_TRUE(shown(std::string(kWheel) + "/Prize"));
        EXPECT_EQ(text(std::string(kWheel) + "/Spin/Price/num"), "x" + std::to_string((k + 1) * 1000));
        h().stepSeconds(3.2);
        EXPECT_FALSE(shown(std::string(kWheel) + "/Prize")) << "the popup goes after 3 s";
    }
    // Too few coins: the more-coins shop, nothing taken.
    setCoins(2999);
    EXPECT_EQ(spin(), 0);
    EXPECT_EQ(game::Commondata::coin_count, 2999);
    EXPECT_EQ(engine::Prefs::getInt("DayIsLucky"), 3);
    EXPECT_TRUE(shown("UI Root/PanelShop"));

    // The next day the first spin is free again.
    engine::Clock::advance(86400);
    open("LevelScene");
    EXPECT_TRUE(shown("UI Root/BottomBar/Spin/Badge"));
    EXPECT_EQ(engine::Prefs::getInt("DayIsLucky"), 0);
}

TEST_F(LuckyWheelTest, TheWheelCannotBeClosedWhileItTurns) {
    openWheel();
    ASSERT_TRUE(input().clickWidget(std::string(kWheel) + "/Spin"));
    h().step(10);
    ASSERT_TRUE(game::LuckySpin::isRotation);
    input().clickWidget(std::string(kWheel) + "/Close");
    EXPECT_TRUE(shown("UI Root/PanelLucky"));
    for (int i = 0; i < 600 && game::LuckySpin::isRotation; ++i) h().step();
    h().stepSeconds(3.2);
    ASSERT_TRUE(input().clickWidget(std::string(kWheel) + "/Close"));
    EXPECT_FALSE(shown("UI Root/PanelLucky"));
    EXPECT_FALSE(game::GameData::isPanelOpen);
    EXPECT_FALSE(shown("UI Root/BottomBar/Spin/Badge")) << "today's free spin is used";
}

// A paid spin keeps its price and its count together, and the prize (coins
// and boosters) is stored whole, wherever the game is killed.
TEST_F(LuckyWheelTest, ASpinKilledAnywhereKeepsItsPriceCountAndPrizeWhole) {
    openWheel();
    setCoins(5000);
    ASSERT_NE(spin(), 0) << "the free spin";
    h().stepSeconds(3.2);
    testing_support::expectStoredWholeOrNotAtAll([&] { input().clickWidget(std::string(kWheel) + "/Spin"); },
                                                 "the second spin's price");
    ASSERT_TRUE(input().clickWidget(std::string(kWheel) + "/Spin"));
    ASSERT_TRUE(game::LuckySpin::isRotation);
    testing_support::expectStoredWholeOrNotAtAll(
        [&] {
            for (int i = 0; i < 600 && game::LuckySpin::isRotation; ++i) h().step();
        },
        "the prize");
}

// The clock set back a day after today's free spin (or the time zone moved
// west over midnight), then forward to today again: the spins still count
// to today, so neither date gives a second free spin; the next real day does.
TEST_F(LuckyWheelTest, AClockSetBackGivesNoSecondFreeSpin) {
    openWheel();
    setCoins(5000);
    ASSERT_NE(spin(), 0) << "today's free spin";
    h().stepSeconds(3.2);
    int spins = 1;
    for (const int64_t shift : {-86400, 86400}) {
        engine::Clock::advance(shift);
        open("LevelScene");
        EXPECT_FALSE(shown("UI Root/BottomBar/Spin/Badge")) << "shift " << shift;
        ASSERT_TRUE(input().clickWidget("UI Root/BottomBar/Spin"));
        h().step();
        EXPECT_FALSE(shown(std::string(kWheel) + "/Spin/Free")) << "shift " << shift;
        EXPECT_EQ(text(std::string(kWheel) + "/Spin/Price/num"), "x" + std::to_string(spins * 1000)) << "shift " << shift;
        ASSERT_NE(spin(), 0);
        h().stepSeconds(3.2);
        EXPECT_EQ(engine::Prefs::getInt("DayIsLucky"), ++spins) << "shift " << shift;
    }
    engine::Clock::advance(86400);
    open("LevelScene");
    EXPECT_TRUE(shown("UI Root/BottomBar/Spin/Badge")) << "the next day's free spin";
    EXPECT_EQ(engine::Prefs::getInt("DayIsLucky"), 0);
}

// Spins made while the clock ran a year ahead hold nothing back once it is
// put right: today's spin is free.
TEST_F(LuckyWheelTest, SpinsMadeWhileTheClockRanAheadLockNothing) {
    engine::Clock::setFixed(1772445600 + 365 * 86400);
    open("LevelScene");
    ASSERT_TRUE(input().clickWidget("UI Root/BottomBar/Spin"));
    h().step();
    ASSERT_NE(spin(), 0);
    h().stepSeconds(3.2);
    openWheel();
    EXPECT_TRUE(shown(std::string(kWheel) + "/Spin/Free"));
    EXPECT_EQ(engine::Prefs::getInt("DayIsLucky"), 0);
}

// The wheel's new day and its free spin are stored together: killed between
// the two, the new day would be kept with the last day's spins, and today's
// free spin would be gone.
TEST_F(LuckyWheelTest, ANewDaysFreeSpinIsStoredWithItsDayOrNotAtAll) {
    openWheel();
    setCoins(5000);
    ASSERT_NE(spin(), 0);
    h().stepSeconds(3.2);
    ASSERT_EQ(engine::Prefs::getInt("DayIsLucky"), 1);
    engine::Clock::advance(86400);
    testing_support::expectStoredWholeOrNotAtAll([&] { open("LevelScene"); }, "the next day's arrival");
    open("LevelScene");
    EXPECT_TRUE(shown("UI Root/BottomBar/Spin/Badge")) << "the next day's free spin";
}

// The game closed while the wheel turns, before or after it has slowed into
// its random stop: the spin's price is never kept without its prize. The
// wheel comes to rest at once and pays the sector it stops on, as the same
// spin left to turn would have.
TEST_F(LuckyWheelTest, ClosedWhileTheWheelTurnsThePrizeIsStoredWithItsPrice) {
    for (const double after : {0.5, 2.0}) {
        SCOPED_TRACE(after);
        restartProcess();
        openWheel();
        setCoins(5000);
        ASSERT_NE(spin(), 0) << "the free spin";
        h().stepSeconds(3.2);
        const int before = boosters(), purse = game::Commondata::coin_count;
        const int price = engine::Prefs::getInt("DayIsLucky") * 1000;
        ASSERT_GT(price, 0);
        ASSERT_TRUE(input().clickWidget(std::string(kWheel) + "/Spin"));
        ASSERT_TRUE(game::LuckySpin::isRotation);
        h().stepSeconds(after);
        ASSERT_TRUE(game::LuckySpin::isRotation);
        e().sendApplicationQuit();
        EXPECT_FALSE(game::LuckySpin::isRotation);
        auto* wheel = e().find(kWheel)->getComponent<game::LuckySpin>();
        ASSERT_GE(wheel->num, 1);
        const auto sector = game::LuckySpin::prizeBoosters(wheel->num);
        const int prizeBoosters = (sector[0] != 0) + (sector[1] != 0) + (sector[2] != 0);
        const int prizeCoins = wheel->num == 1 ? 500 : wheel->num == 3 ? 1000 : 0;
        const int prize = wheel->num;
        restartProcess();
        open("LevelScene");
        EXPECT_EQ(game::Commondata::coin_count, purse - price + prizeCoins) << "prize " << prize;
        EXPECT_EQ(boosters() - before, prizeBoosters) << "prize " << prize;
    }
}

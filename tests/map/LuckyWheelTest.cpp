// The lucky wheel on the map: a free spin a day, then 1000 coins more each
// spin, the shop when the coins are short, and every prize paid as its
// sector says.
#include <algorithm>
#include <cmath>

#include "harness/KilledWrites.hpp"
#include "tests/map/FrontTestSupport.hpp"

#include "boosters/BoosterTags.hpp"
#include "level/CoinFormat.hpp"
#include "map/LuckySpin.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"
#include "state/PropertyData.hpp"

using namespace front_tests;

namespace {

constexpr const char* kWheel = "UI Root/PanelLucky/Wheel";
// Prize number: the coins and the boosters it pays.
constexpr std::pair<int, int> kPays[9] = {{0, 0}, {500, 0}, {0, 1}, {1000, 0}, {0, 3}, {0, 1}, {0, 1}, {0, 1}, {0, 1}};

// Counts the changes that reach the store while it lives.
class StoreChanges {
public:
    StoreChanges() {
        engine::Prefs::store().setBeforeWrite([this] { ++count; });
    }
    ~StoreChanges() { engine::Prefs::store().setBeforeWrite({}); }
    int count = 0;
};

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
    void turnToRest() {
        for (int i = 0; i < 600 && game::LuckySpin::isRotation; ++i) h().step();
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

// From its random start a the slowing arrow turns 1226 degrees on before it
// stops, at -(a + 1226): the prize stored when the spin is bought is the
// sector there, and each of the eight is won from 45 of the 360 starts.
TEST_F(LuckyWheelTest, EveryStartStopsTwelveHundredAndTwentySixDegreesOn) {
    int wins[9] = {};
    for (int a = -180; a < 180; ++a) {
        const int z = ((-(a + 1226)) % 360 + 360) % 360;
        const int prize = game::LuckySpin::prizeOfStart(a);
        EXPECT_EQ(prize, game::LuckySpin::prizeOfAngle(z >= 180 ? z - 360 : z)) << "start " << a;
        ++wins[std::clamp(prize, 0, 8)];
    }
    for (int p = 1; p <= 8; ++p) EXPECT_EQ(wins[p], 45) << "prize " << p;
}

TEST_F(LuckyWheelTest, FreeOnceADayThenDearerAndPaidAsTheSectorSays) {
    openWheel();
    EXPECT_TRUE(shown(std::string(kWheel) + "/Spin/Free"));
    setCoins(5000);
    const int prices[3] = {0, 1000, 2000};
    for (int k = 0; k < 3; ++k) {
        const int coins = game::Commondata::coin_count, before = boosters();
        const int prize = spin();
        ASSERT_GE(prize, 1) << "spin " << k + 1 << " stops";
        EXPECT_EQ(game::Commondata::coin_count - coins, kPays[prize].first - prices[k]) << "spin " << k + 1 << " prize " << prize;
        EXPECT_EQ(boosters() - before, kPays[prize].second) << "prize " << prize;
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

// A paid spin's price, its count and its prize (coins and boosters) are
// stored together when it is bought, wherever the game is killed; the turn
// then only shows the prize and stores nothing more.
TEST_F(LuckyWheelTest, ASpinKilledAnywhereKeepsItsPriceCountAndPrizeWhole) {
    openWheel();
    setCoins(5000);
    ASSERT_NE(spin(), 0) << "the free spin";
    h().stepSeconds(3.2);
    testing_support::expectStoredWholeOrNotAtAll([&] { input().clickWidget(std::string(kWheel) + "/Spin"); },
                                                 "the second spin's price and prize");
    const int purse = game::Commondata::coin_count, before = boosters();
    ASSERT_EQ(engine::Prefs::getInt("DayIsLucky"), 1);
    ASSERT_TRUE(input().clickWidget(std::string(kWheel) + "/Spin"));
    ASSERT_TRUE(game::LuckySpin::isRotation);
    const int prize = game::LuckySpin::spinPrize;
    ASSERT_GE(prize, 1);
    EXPECT_EQ(game::Commondata::coin_count, purse - 1000 + kPays[prize].first) << "prize " << prize;
    EXPECT_EQ(boosters() - before, kPays[prize].second) << "prize " << prize;
    StoreChanges changes;
    turnToRest();
    EXPECT_FALSE(game::LuckySpin::isRotation);
    EXPECT_EQ(changes.count, 0) << "the turn stored something";
    EXPECT_EQ(e().find(kWheel)->getComponent<game::LuckySpin>()->num, prize) << "the wheel shows the prize it stored";
}

// Where the wheel comes to rest is drawn when the spin is bought: the arrow
// stops on the sector whose prize was stored then, and the coin labels show
// a coin prize only once the wheel stops on it, as they would have had it
// been paid then.
TEST_F(LuckyWheelTest, TheArrowStopsOnThePrizeStoredWhenTheSpinWasBought) {
    openWheel();
    engine::SceneObject* arrow = e().find(std::string(kWheel) + "/Arrow");
    ASSERT_NE(arrow, nullptr);
    bool sawCoins = false;
    for (int k = 0; k < 16; ++k) {
        SCOPED_TRACE(k);
        engine::Prefs::setInt("DayIsLucky", 0); // every spin free: the purse moves by the prize alone
        setCoins(5000);
        ASSERT_TRUE(input().clickWidget(std::string(kWheel) + "/Spin"));
        const int prize = game::LuckySpin::spinPrize;
        ASSERT_GE(prize, 1);
        EXPECT_EQ(game::Commondata::coin_count, 5000 + kPays[prize].first);
        h().step(60);
        ASSERT_TRUE(game::LuckySpin::isRotation);
        EXPECT_EQ(text(std::string(kWheel) + "/Coins/Count"), "5,000") << "prize " << prize << " shows before the wheel stops";
        EXPECT_EQ(text("UI Root/TopBar/Coins/Count"), "5,000") << "prize " << prize << " shows before the wheel stops";
        turnToRest();
        h().step(6);
        float z = std::fmod(arrow->transform().localEulerAngles().z, 360.f);
        if (z < 0) z += 360;
        const int angle = int(std::lround(z)) % 360;
        EXPECT_EQ(game::LuckySpin::prizeOfAngle(angle >= 180 ? angle - 360 : angle), prize) << "the arrow rests at " << angle;
        const std::string purse = game::formatCoins(5000 + kPays[prize].first);
        EXPECT_EQ(text(std::string(kWheel) + "/Coins/Count"), purse);
        EXPECT_EQ(text("UI Root/TopBar/Coins/Count"), purse);
        sawCoins = sawCoins || kPays[prize].first > 0;
        h().stepSeconds(3.2);
    }
    EXPECT_TRUE(sawCoins) << "no spin of the run won coins";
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

// The game closed (its quit) or killed while the wheel turns, before or
// after it has slowed into its stop: started again on the same data, the
// spin's price and its prize are both kept, and the prize is paid once.
TEST_F(LuckyWheelTest, ClosedWhileTheWheelTurnsThePrizeIsStoredWithItsPrice) {
    for (const bool killed : {false, true})
        for (const double after : {0.5, 2.0}) {
            SCOPED_TRACE(std::string(killed ? "killed" : "closed") + " after " + std::to_string(after));
            restartProcess();
            openWheel();
            engine::Prefs::setInt("DayIsLucky", 0); // today's spins so far were the last case's
            setCoins(5000);
            ASSERT_NE(spin(), 0) << "the free spin";
            h().stepSeconds(3.2);
            const int before = boosters(), purse = game::Commondata::coin_count;
            const int price = engine::Prefs::getInt("DayIsLucky") * 1000;
            ASSERT_GT(price, 0);
            ASSERT_TRUE(input().clickWidget(std::string(kWheel) + "/Spin"));
            ASSERT_TRUE(game::LuckySpin::isRotation);
            const int prize = game::LuckySpin::spinPrize;
            h().stepSeconds(after);
            ASSERT_TRUE(game::LuckySpin::isRotation);
            // A kill runs nothing more: the next start reads what is stored now.
            if (!killed) e().sendApplicationQuit();
            restartProcess();
            open("LevelScene");
            EXPECT_EQ(game::Commondata::coin_count, purse - price + kPays[prize].first) << "prize " << prize;
            EXPECT_EQ(boosters() - before, kPays[prize].second) << "prize " << prize;
            EXPECT_EQ(engine::Prefs::getInt("DayIsLucky"), price / 1000 + 1);
            EXPECT_FALSE(game::LuckySpin::isRotation);
        }
}

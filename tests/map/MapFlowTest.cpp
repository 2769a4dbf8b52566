// The level map end to end: a new player's first run from the loading bar to
// a won level and back, hearts, the play panel and Escape.
#include "harness/KilledWrites.hpp"
#include "tests/map/FrontTestSupport.hpp"

#include <cmath>
#include <vector>

#include "game_harness/ScriptedInput.hpp"
#include "harness/ScreenChecks.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "map/FrontKit.hpp"
#include "map/HeartUIManager.hpp"
#include "map/MapMoveEvent.hpp"
#include "map/PanelPlay.hpp"
#include "map/TitlePathMarker.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UISprite.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"
#include "state/PropertyData.hpp"
#include "state/TitlePath.hpp"

using namespace front_tests;

namespace {

game::GameDataManager& hub() { return *game::GameDataManager::Instance; }

} // namespace

TEST_F(FrontTest, FirstRunFromTheLoadingBarToAWonLevelAndBackOnTheMap) {
    open("LoadScene");
    ASSERT_TRUE(stepUntilScene("MenuScene", 200));
    const int coins = game::Commondata::coin_count;
    ASSERT_TRUE(input().clickWidget("UI Root/Title/Play"));
    ASSERT_TRUE(input().clickWidget("UI Root/Room/Play"));
    ASSERT_TRUE(stepUntilScene("LevelScene", 5));
    h().step(2);
    // The first day's reward greets the player first.
    ASSERT_TRUE(shown("UI Root/PanelDailyReward"));
    ASSERT_TRUE(input().clickWidget("UI Root/PanelDailyReward/Close"));
    EXPECT_EQ(spriteNameAt("UI Root/Map/Levels/1/Background"), "node_open");
    EXPECT_EQ(spriteNameAt("UI Root/Map/Levels/2/Background"), "node_locked");
    EXPECT_FALSE(shown("UI Root/Map/Levels/2/Bg")) << "a locked level shows no stars";

    // Level 1's button: the play panel half a second later, with the targets of level 1's file.
    ASSERT_TRUE(input().clickWidget("UI Root/Map/Levels/1"));
    h().stepSeconds(0.7);
    ASSERT_TRUE(shown("UI Root/PanelPlay"));
    EXPECT_EQ(text("UI Root/PanelPlay/bg2/LevelNumber"), "1");
    EXPECT_EQ(text("UI Root/PanelPlay/bg2/Targets/Slot 0/Count"), "x 12");
    EXPECT_EQ(spriteNameAt("UI Root/PanelPlay/bg2/Targets/Slot 1/bg 1"), "candy_yellow");
    EXPECT_FALSE(shown("UI Root/PanelPlay/bg2/Targets/Slot 2"));
    EXPECT_FALSE(shown("UI Root/PanelPlay/bg2/Star 1"));
    ASSERT_TRUE(input().clickWidget("UI Root/PanelPlay/bg2/Play"));
    ASSERT_TRUE(stepUntilScene("1", 5));

    // The level is won through its own goal checks.
    auto* gm = game::RunningLevel::gm.get();
    ASSERT_NE(gm, nullptr);
    for (int i = 0; i < 600 && gm->gameState != game::GameState::GameActive; ++i) h().step();
    ASSERT_EQ(gm->gameState, game::GameState::GameActive) << "the intro starts the level";
    gm->matchCount[0] = 12;
    gm->matchCount[1] = 12;
    gm->score = 5000;
    for (int i = 0; i < 60 * 120 && !shown("UI Root/Win/Buttons/ButtonGroup/Next"); ++i) h().step();
    ASSERT_TRUE(shown("UI Root/Win/Buttons/ButtonGroup/Next"));
    ASSERT_TRUE(input().clickWidget("UI Root/Win/Buttons/ButtonGroup/Next"));
    ASSERT_TRUE(stepUntilScene("LevelScene", 10));
    h().step();

    // Back on the map: the marker walks from level 1 to level 2, the stars show, level 2's panel opens.
    auto* marker = e().findObjectOfType<game::TitlePathMarker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->walking());
    h().stepSeconds(1.6);
    EXPECT_FALSE(marker->walking());
    const engine::Vec3 at = marker->transform().localPosition();
    const engine::Vec3 two = e().find("UI Root/Map/Levels/2")->transform().localPosition();
    EXPECT_NEAR(at.x, two.x, 0.5f);
    EXPECT_NEAR(at.y, two.y + marker->lift, 0.5f);
    EXPECT_FALSE(game::TitlePath::isMoved);
    EXPECT_EQ(spriteNameAt("UI Root/Map/Levels/1/Background"), "node_won");
    EXPECT_EQ(spriteNameAt("UI Root/Map/Levels/2/Background"), "node_open");
    const int stars = hub().getLevelStars(1);
    EXPECT_GE(stars, 1);
    EXPECT_EQ(spriteNameAt("UI Root/Map/Levels/1/Bg/Star 1"), "node_star");
    ASSERT_TRUE(shown("UI Root/PanelPlay")) << "the next level's panel opens a second after the map";
    EXPECT_EQ(text("UI Root/PanelPlay/bg2/LevelNumber"), "2");
    EXPECT_GT(game::Commondata::coin_count, coins);

    // All of it is still there in a new process.
    const int coinsNow = game::Commondata::coin_count;
    restartProcess();
    open("LevelScene");
    h().step(2);
    EXPECT_EQ(spriteNameAt("UI Root/Map/Levels/1/Background"), "node_won");
    EXPECT_EQ(spriteNameAt("UI Root/Map/Levels/1/Bg/Star 1"), "node_star");
    EXPECT_EQ(hub().getCurrentLevelNum(), 2);
    EXPECT_EQ(game::Commondata::coin_count, coinsNow);
    auto* again = e().findObjectOfType<game::TitlePathMarker>();
    EXPECT_NEAR(again->transform().localPosition().y, two.y + again->lift, 0.5f) << "the marker stands on level 2";
}

TEST_F(FrontTest, HeartsComeBackOnTheClockAlsoWhileTheGameIsClosed) {
    engine::Clock::setFixed(1'800'000'000);
    hub().setHeartNum(0);
    hub().setHeartTime(std::to_string(1'800'000'000 - 2700));
    restartProcess();
    engine::Clock::setFixed(1'800'000'000);
    open("LevelScene");
    h().step(4 * 6 + 1);
    EXPECT_EQ(game::Commondata::HeartNumber, 4) << "four hearts in four checks";
    EXPECT_EQ(hub().getHeartTime(), std::to_string(1'800'000'000 - 300));
    engine::Clock::advance(300);
    h().step(6);
    EXPECT_EQ(game::Commondata::HeartNumber, 4) << "600 s exactly is not yet a heart";
    engine::Clock::advance(1);
    h().step(12);
    EXPECT_EQ(game::Commondata::HeartNumber, 5);
    EXPECT_EQ(hub().getHeartTime(), "0");
    EXPECT_EQ(text("UI Root/TopBar/Hearts/Time"), "MAX");
}

TEST_F(FrontTest, CountdownShowsTheTimeUntilAllHeartsAreBack) {
    const std::pair<std::pair<int, int>, std::string> cases[] = {
        {{601, 1200}, "09:59"}, {{1, 600}, "09:59"}, {{0, 3000}, "50:00"}, {{700, 600}, "00:00"}, {{-5, 600}, "10:05"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(game::HeartUIManager::ConvertTime(in.first, in.second), out);
}

// The heart panel stays open while the last heart comes back on the clock:
// its count follows the hearts, and with all five back its refill takes no
// coins for hearts the player already has.
TEST_F(FrontTest, TheHeartPanelFollowsAHeartComingBackAndSellsNoHeartsOverFull) {
    engine::Clock::setFixed(1'800'000'000);
    hub().setHeartNum(4);
    hub().setHeartTime(std::to_string(1'800'000'000 - 590));
    hub().addCoins(5000 - game::Commondata::coin_count);
    open("LevelScene");
    testing_support::ScriptedInput script(h());
    script.play(testing_support::tapLine(0, input().widgetCentre("UI Root/TopBar/Hearts/Heart")));
    h().stepSeconds(0.3);
    ASSERT_TRUE(shown("UI Root/PanelHeart"));
    EXPECT_EQ(text("UI Root/PanelHeart/Count"), "4");
    engine::Clock::advance(12);
    h().stepSeconds(0.5);
    ASSERT_EQ(game::Commondata::HeartNumber, 5) << "the fifth heart is back";
    EXPECT_EQ(text("UI Root/PanelHeart/Count"), "5") << "the panel still counts the hearts it opened with";
    script.play(testing_support::tapLine(0, input().widgetCentre("UI Root/PanelHeart/Buy")));
    h().stepSeconds(0.3);
    EXPECT_EQ(engine::Prefs::getInt("global_item_coin_count", -1), 5000) << "3,000 coins for hearts already full";
    EXPECT_EQ(game::Commondata::HeartNumber, 5);
    EXPECT_FALSE(shown("UI Root/PanelHeart"));
    EXPECT_FALSE(shown("UI Root/ShieldPanel"));
    EXPECT_FALSE(game::GameData::isPanelOpen);
}

TEST_F(FrontTest, RefillChargesOnceAndRefusesWithTooFewCoins) {
    hub().setHeartNum(1);
    hub().addCoins(3000 - game::Commondata::coin_count);
    open("LevelScene");
    ASSERT_TRUE(input().clickWidget("UI Root/TopBar/Hearts/Heart"));
    ASSERT_TRUE(shown("UI Root/PanelHeart"));
    EXPECT_TRUE(game::GameData::isPanelOpen);
    ASSERT_TRUE(input().clickWidget("UI Root/PanelHeart/Buy"));
    EXPECT_EQ(game::Commondata::HeartNumber, 5);
    EXPECT_EQ(game::Commondata::coin_count, 0);
    EXPECT_EQ(hub().getHeartTime(), "0");
    EXPECT_FALSE(shown("UI Root/PanelHeart"));

    hub().setHeartNum(0);
    ASSERT_TRUE(input().clickWidget("UI Root/TopBar/Hearts/Heart"));
    ASSERT_TRUE(input().clickWidget("UI Root/PanelHeart/Buy"));
    EXPECT_EQ(game::Commondata::HeartNumber, 0) << "too few coins buy nothing";
    EXPECT_EQ(game::Commondata::coin_count, 0);
    EXPECT_TRUE(game::Commondata::isGotoBuyCoin);
    EXPECT_TRUE(shown("UI Root/PanelShop")) << "the shop opens for more coins";
    EXPECT_FALSE(shown("UI Root/PanelHeart"));
    // Escape closes the shop as its close button does: back to the heart panel.
    input().pressKey(engine::Key::Escape);
    EXPECT_FALSE(shown("UI Root/PanelShop"));
    EXPECT_TRUE(shown("UI Root/PanelHeart"));
    EXPECT_TRUE(game::GameData::isPanelOpen);
    input().pressKey(engine::Key::Escape);
    EXPECT_FALSE(shown("UI Root/PanelHeart"));
    EXPECT_FALSE(game::GameData::isPanelOpen);
    EXPECT_EQ(e().activeScene().name, "LevelScene");
}

TEST_F(FrontTest, NoHeartMeansNoLevelAndEscapeClosesThePanelBeforeLeaving) {
    hub().setHeartNum(0);
    open("LevelScene");
    ASSERT_TRUE(input().clickWidget("UI Root/Map/Levels/1"));
    h().stepSeconds(0.7);
    EXPECT_FALSE(shown("UI Root/PanelPlay"));
    EXPECT_TRUE(shown("UI Root/PanelHeart"));
    EXPECT_TRUE(game::GameData::isPanelOpen) << "the heart panel counts as open";
    input().pressKey(engine::Key::Escape);
    EXPECT_FALSE(shown("UI Root/PanelHeart"));
    EXPECT_FALSE(shown("UI Root/ShieldPanel"));
    EXPECT_EQ(e().activeScene().name, "LevelScene") << "the first Escape only closes the panel";
    EXPECT_TRUE(e().find("UI Root/Map/Levels")->getComponent<game::MapMoveEvent>()->enabled()) << "the map scrolls again";
    input().pressKey(engine::Key::Escape);
    ASSERT_TRUE(stepUntilScene("LoadScene", 3));
    EXPECT_TRUE(game::GameData::show_room);
}

TEST_F(FrontTest, LevelsWithoutAFileAndPastTheLastOneAreNotOffered) {
    hub().setLevelNum(99); // every level up to 100 is open
    // Every level has its file now: level 100 stands in for one without.
    game::front::setLevelFiles([](int n) { return n == 100 ? std::string("/nonexistent/100.json") : content::levelFilePath(n); });
    hub().SetisRated();    // no rate panel in the way
    game::GameData::current_lv = 100; // the map opens on the last chosen level
    open("LevelScene");
    EXPECT_EQ(e().find("UI Root/Map/Levels/101"), nullptr);
    // A level whose file is not in the game yet: the panel says so and plays nothing.
    ASSERT_TRUE(input().clickWidget("UI Root/Map/Levels/100"));
    h().stepSeconds(0.7);
    ASSERT_TRUE(shown("UI Root/PanelPlay"));
    EXPECT_TRUE(shown("UI Root/PanelPlay/bg2/Unavailable"));
    EXPECT_FALSE(shown("UI Root/PanelPlay/bg2/Targets")) << "no goals to preview";
    EXPECT_FALSE(e().find("UI Root/PanelPlay/bg2/Play")->getComponent<engine::Button>()->isEnabled());
    e().find("UI Root/PanelPlay")->getComponent<game::PanelPlay>()->PlayGame();
    h().step(3);
    EXPECT_EQ(e().activeScene().name, "LevelScene");

    // Every level won: the marker waits past the last level, on the path's last point.
    hub().setLevelNum(100);
    hub().setLevelNumber(101);
    game::Commondata::isGotoPlayPanel = true;
    open("LevelScene");
    h().stepSeconds(1.2);
    EXPECT_FALSE(shown("UI Root/PanelPlay")) << "no panel for a level past the last";
    auto* marker = e().findObjectOfType<game::TitlePathMarker>();
    EXPECT_NEAR(marker->transform().localPosition().y,
                marker->path.back()->transform().localPosition().y + marker->lift, 0.5f);
}

// A returning player far along the road: the first map of the run, reached
// from the menu, shows the newest open level and the marker on it between
// the bars, not the road's start.
TEST_F(FrontTest, AReturningPlayersFirstMapShowsTheNewestLevel) {
    // Levels won, and what then stands in view: the newest level's button and
    // the marker on it, or with every level won the last level's button.
    const std::pair<int, std::vector<std::string>> cases[] = {
        {37, {"UI Root/Map/Levels/38", "UI Root/Map/Levels/Marker"}}, {100, {"UI Root/Map/Levels/100"}}};
    for (const auto& [won, inView] : cases) {
        SCOPED_TRACE(std::to_string(won) + " levels won");
        hub().setLevelNum(won);
        restartProcess();
        open("LoadScene");
        ASSERT_TRUE(stepUntilScene("MenuScene", 200));
        ASSERT_TRUE(input().clickWidget("UI Root/Title/Play"));
        ASSERT_TRUE(input().clickWidget("UI Root/Room/Play"));
        ASSERT_TRUE(stepUntilScene("LevelScene", 5));
        h().stepSeconds(0.5);
        for (const std::string& path : inView) {
            const engine::Rect r = testing_support::drawnRect(*e().find(path)->getComponent<engine::Widget>());
            EXPECT_TRUE(r.y > 80 && r.y + r.h < 720) << path << " is drawn from y " << r.y << " to " << r.y + r.h;
        }
    }
}

TEST_F(FrontTest, DraggingScrollsWithinTheBoundsAndDoesNotChooseALevel) {
    open("LevelScene");
    auto* moves = e().find("UI Root/Map/Levels")->getComponent<game::MapMoveEvent>();
    EXPECT_EQ(moves->height(), 0.f) << "a first arrival keeps the map at its start";
    input().drag({240, 550}, {240, 150}, 0.3);
    EXPECT_LT(moves->height(), -300.f) << "the map follows the finger down";
    h().stepSeconds(1.0);
    const float afterGlide = moves->height();
    EXPECT_LE(afterGlide, -400.f) << "a quick release glides on";
    EXPECT_FALSE(shown("UI Root/PanelPlay")) << "a drag that starts on a button is not a choice";
    input().drag({240, 700}, {240, 150}, 0.1);
    input().drag({240, 100}, {240, 700}, 0.05);
    input().drag({240, 100}, {240, 700}, 0.05);
    h().stepSeconds(2);
    EXPECT_GE(moves->height(), moves->min_y);
    EXPECT_LE(moves->height(), moves->max_y);
    for (int i = 0; i < 40; ++i) input().drag({240, 750}, {240, 100}, 0.05);
    h().stepSeconds(2);
    EXPECT_EQ(moves->height(), moves->min_y) << "the top of the path is as far as it goes";
}

// With every level won the marker stands on the finish past the last level;
// dragged to the map's top limit it is drawn whole below the top bar.
TEST_F(FrontTest, AtTheTopLimitTheMarkerOnTheFinishStaysClearOfTheTopBar) {
    hub().setLevelNum(100);
    open("LevelScene");
    h().stepSeconds(2);
    for (int i = 0; i < 40; ++i) input().drag({240, 750}, {240, 100}, 0.05);
    h().stepSeconds(2);
    auto* moves = e().find("UI Root/Map/Levels")->getComponent<game::MapMoveEvent>();
    ASSERT_EQ(moves->height(), moves->min_y);
    const auto drawn = [this](const std::string& path) {
        return testing_support::drawnRect(*e().find(path)->getComponent<engine::Widget>());
    };
    const engine::Rect marker = drawn("UI Root/Map/Levels/Marker"), crown = drawn("UI Root/Map/Levels/Finish"),
                       plate = drawn("UI Root/TopBar/Plate");
    EXPECT_LT(std::abs(marker.x + marker.w / 2 - (crown.x + crown.w / 2)), 1.f) << "the marker stands on the finish";
    // Screen rectangles run with y up: the marker's top stays under the plate's lower edge.
    EXPECT_LE(marker.y + marker.h, plate.y) << "marker top " << marker.y + marker.h << ", plate's lower edge " << plate.y;
}

// Full hearts and their price are stored together wherever the game is killed.
TEST_F(FrontTest, ARefillKilledAnywhereIsStoredWholeOrNotAtAll) {
    game::GameDataManager& data = *game::GameDataManager::ensure();
    data.setHeartNum(1);
    data.setHeartTime("1772445600");
    data.addCoins(3000 - game::Commondata::coin_count);
    open("LevelScene");
    ASSERT_TRUE(input().clickWidget("UI Root/TopBar/Hearts/Heart"));
    testing_support::expectStoredWholeOrNotAtAll([&] { input().clickWidget("UI Root/PanelHeart/Buy"); },
                                                 "a heart refill");
}

// A heart coming back moves the wait's start on by its 600 s: killed between
// the two, the heart would be stored with the old start, and the next run
// would give it a second time for the same wait.
TEST_F(FrontTest, AHeartComingBackIsStoredWithItsWaitOrNotAtAll) {
    engine::Clock::setFixed(1'800'000'000);
    hub().setHeartNum(2);
    hub().setHeartTime(std::to_string(1'800'000'000 - 300));
    open("LevelScene");
    h().step(12);
    ASSERT_EQ(game::Commondata::HeartNumber, 2);
    engine::Clock::advance(301);
    testing_support::expectStoredWholeOrNotAtAll([&] { h().step(6); }, "a heart back on the map");
    h().step(6);
    EXPECT_EQ(game::Commondata::HeartNumber, 3);
    EXPECT_EQ(hub().getHeartTime(), std::to_string(1'800'000'000 + 300));
}

// The stars under the level buttons: each shows its own level's best result
// as stored, and a result stored later shows on the next map.
TEST_F(FrontTest, EachLevelButtonShowsItsStoredBestAndALaterResultOnTheNextMap) {
    auto starsOf = [this](int level) {
        std::string s;
        for (int i = 1; i <= 3; ++i) {
            const std::string picture = spriteNameAt("UI Root/Map/Levels/" + std::to_string(level) + "/Bg/Star " + std::to_string(i));
            s += picture == "node_star" ? "*" : picture == "node_star_empty" ? "." : "?";
        }
        return s;
    };
    // Best results as the levels store them: 3, 2, 0 and 1 stars.
    engine::Prefs::setString("global_item_level_infos", "[[3,5000,1],[2,3000,1],[0,0,1],[1,900,2]]");
    restartProcess();
    hub().setLevelNum(5);
    open("LevelScene");
    h().step(2);
    const char* first[] = {"***", "**.", "...", "*.."};
    for (int level = 1; level <= 4; ++level) EXPECT_EQ(starsOf(level), first[level - 1]) << "level " << level;

    engine::Prefs::setString("global_item_level_infos", "[[3,5000,1],[2,3000,1],[3,7000,2],[1,900,2]]");
    open("LevelScene");
    h().step(2);
    const char* then[] = {"***", "**.", "***", "*.."};
    for (int level = 1; level <= 4; ++level) EXPECT_EQ(starsOf(level), then[level - 1]) << "level " << level << " on the next map";
}

// Three days of a new player's play, the game closed and started again
// between them: the first day's welcome, daily reward and free spin, a
// heart left in a level; the heart back on the clock while the game was
// closed; the second day's reward and free spin; then a day missed, and the
// daily reward starts its week again while the wheel gives its free spin as
// on any new day. What the bars and panels show is checked at each arrival.
TEST_F(FrontTest, ThreeDaysOfPlayWithTheGameClosedBetweenThem) {
    constexpr int64_t kDay1 = 1772445600; // Monday 2 March 2026, 10:00
    const auto arrive = [this](int64_t at) {
        restartProcess();
        engine::Clock::setFixed(at);
        ASSERT_NO_FATAL_FAILURE(throughTheMenuToTheMap());
        ASSERT_TRUE(shown("UI Root/PanelDailyReward")) << "a day's first arrival offers its reward";
    };
    const auto claim = [this] {
        ASSERT_TRUE(input().clickWidget("UI Root/PanelDailyReward/Claim"));
        ASSERT_TRUE(input().clickWidget("UI Root/PanelDailyReward/Close"));
    };
    const auto spinFree = [this] {
        ASSERT_TRUE(shown("UI Root/BottomBar/Spin/Badge"));
        ASSERT_TRUE(input().clickWidget("UI Root/BottomBar/Spin"));
        h().step();
        ASSERT_TRUE(shown("UI Root/PanelLucky/Wheel/Spin/Free"));
        const int coins = game::Commondata::coin_count;
        ASSERT_TRUE(input().clickWidget("UI Root/PanelLucky/Wheel/Spin"));
        EXPECT_EQ(game::Commondata::coin_count, coins) << "the day's first spin is free";
        h().stepSeconds(8);
        ASSERT_TRUE(input().clickWidget("UI Root/PanelLucky/Wheel/Close"));
        h().step();
        EXPECT_FALSE(shown("UI Root/BottomBar/Spin/Badge"));
    };

    // Day 1.
    ASSERT_NO_FATAL_FAILURE(arrive(kDay1));
    claim();
    h().step(6);
    // The fresh purse of 1,000, the welcome's 200 and the first day's 500.
    EXPECT_EQ(text("UI Root/TopBar/Coins/Count"), "1,700");
    spinFree();
    ASSERT_NO_FATAL_FAILURE(playFromTheMap(1));
    h().stepSeconds(3);
    input().pressKey(engine::Key::Escape);
    ASSERT_TRUE(input().clickWidget("UI Root/Pause/Exit"));
    ASSERT_TRUE(stepUntilScene("LevelScene", 5));
    h().step(7);
    EXPECT_EQ(text("UI Root/TopBar/Hearts/Count"), "4");
    EXPECT_EQ(text("UI Root/TopBar/Hearts/Time"), "10:00");
    const int coinsAtClose = game::Commondata::coin_count;

    // The same day, eleven minutes on: the heart came back while the game was closed; nothing else is due.
    restartProcess();
    engine::Clock::setFixed(kDay1 + 660);
    ASSERT_NO_FATAL_FAILURE(throughTheMenuToTheMap());
    h().step(6);
    EXPECT_EQ(text("UI Root/TopBar/Hearts/Count"), "5");
    EXPECT_EQ(text("UI Root/TopBar/Hearts/Time"), "MAX");
    EXPECT_FALSE(shown("UI Root/PanelDailyReward")) << "today's reward is taken";
    EXPECT_FALSE(shown("UI Root/BottomBar/Spin/Badge")) << "today's free spin is taken";
    EXPECT_EQ(game::Commondata::coin_count, coinsAtClose) << "no second welcome";

    // Day 2: the second day's reward, a free spin again.
    ASSERT_NO_FATAL_FAILURE(arrive(kDay1 + 86400));
    EXPECT_TRUE(shown("UI Root/PanelDailyReward/Tiles/1/Sprite")) << "day 1 shows claimed";
    const int refreshes = game::PropertyData::property_num_ref;
    claim();
    EXPECT_EQ(game::PropertyData::property_num_ref, refreshes + 1) << "day 2 pays a refresh booster";
    spinFree();

    // Day 4, a day missed: the week starts again at day 1; the wheel is free as on any new day.
    ASSERT_NO_FATAL_FAILURE(arrive(kDay1 + 3 * 86400));
    EXPECT_FALSE(shown("UI Root/PanelDailyReward/Tiles/1/Sprite")) << "the new week shows no claimed day";
    const int coins = game::Commondata::coin_count;
    claim();
    EXPECT_EQ(game::Commondata::coin_count, coins + 500) << "day 1's prize again";
    spinFree();
}

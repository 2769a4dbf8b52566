// Panels that come up together on the map: what stands on top, what a
// drag and Back reach once the top one has gone, and the coin counts drawn
// under a panel that spent coins.
#include "tests/map/FrontTestSupport.hpp"

#include <algorithm>

#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "game_harness/ScriptedInput.hpp"
#include "harness/RenderHarness.hpp"
#include "level/CoinFormat.hpp"
#include "map/DownPanelManager.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/ui/Screen.hpp"
#include "state/Commondata.hpp"
#include "state/GameDataManager.hpp"
#include "tutorial/Guidedata.hpp"

using namespace front_tests;

namespace {

class PanelStackTest : public FrontTest {
protected:
    void SetUp() override {
        game::Guidedata::guide_is_select_spin = game::Guidedata::guide_is_select_snow = true;
        game::Guidedata::guide_is_select_cookit = true;
    }
    void TearDown() override {
        if (desktop_) dropDesktopServices();
    }
    void play(const std::string& lines) { script_.play(lines); }
    // The shipped desktop stand-ins with their ad placeholder, once a new
    // player's ad-free days have passed (the stand-ins have filled their ads).
    void adsAfterTheAdFreeDays() {
        engine::Clock::setFixed(1798761600);
        useDesktopServices();
        desktop_ = true;
        open("MenuScene"); // the first launch
        engine::Clock::advance(4 * 86400);
        h().stepSeconds(5);
        game::GameDataManager::Instance->SetisRated();
    }
    void tap(const std::string& widget) {
        ASSERT_TRUE(shown(widget)) << widget;
        play(testing_support::tapLine(0, input().widgetCentre(widget)));
        h().stepSeconds(0.6);
    }
    static int storedCoins() { return engine::Prefs::getInt("global_item_coin_count", -1); }
    float mapHeight() { return e().find("UI Root/Map/Levels")->transform().localPosition().y; }

    // Level `n` chosen on the map, played and won through its goal checks,
    // left through the win panel's next-level button.
    void winThroughNext(int n) {
        tap("UI Root/Map/Levels/" + std::to_string(n));
        tap("UI Root/PanelPlay/bg2/Play");
        ASSERT_TRUE(stepUntilScene(std::to_string(n), 5));
        auto* gm = game::RunningLevel::gm.get();
        ASSERT_NE(gm, nullptr);
        for (int i = 0; i < 600 && gm->gameState != game::GameState::GameActive; ++i) h().step();
        ASSERT_EQ(gm->gameState, game::GameState::GameActive);
        for (int& c : gm->matchCount) c = 99;
        gm->score = 20000;
        for (int i = 0; i < 60 * 120 && !shown("UI Root/Win/Buttons/ButtonGroup/Next"); ++i) h().step();
        tap("UI Root/Win/Buttons/ButtonGroup/Next");
        ASSERT_TRUE(stepUntilScene("LevelScene", 10));
    }

private:
    testing_support::ScriptedInput script_{h()};
    bool desktop_ = false;
};

} // namespace

// Winning level 4 opens level 5, a level that asks for a rating: the rate
// panel comes up first and the next level's play panel a second later
// under it. Once the player answers "Later", the play panel stands alone: a
// drag over it leaves the map behind it still, and Back closes it before
// leaving the map.
TEST_F(PanelStackTest, AfterTheRatePanelOverThePlayPanelTheMapStaysStillUnderThePlayPanel) {
    game::GameDataManager::Instance->setLevelNum(3);
    game::GameDataManager::Instance->setLevelNumber(4);
    open("LevelScene");
    h().stepSeconds(1.2);
    winThroughNext(4);
    h().stepSeconds(0.2);
    ASSERT_EQ(topPanel(), "RatePanel");
    h().stepSeconds(1.5);
    ASSERT_TRUE(shown("UI Root/PanelPlay")) << "the next level's panel opens a second after the map";
    EXPECT_EQ(topPanel(), "RatePanel") << "the question stays on top until it is answered";
    tap("UI Root/RatePanel/Later");
    ASSERT_EQ(topPanel(), "PanelPlay");
    const float before = mapHeight();
    play("0 press 240 600\n0.1 move 240 400\n0.2 move 240 200\n0.3 release 240 200\n");
    h().stepSeconds(1);
    EXPECT_EQ(mapHeight(), before) << "the map scrolled under the play panel";
    EXPECT_EQ(topPanel(), "PanelPlay");
    play("0 key Back\n");
    h().stepSeconds(0.8);
    EXPECT_FALSE(shown("UI Root/PanelPlay"));
    EXPECT_EQ(e().activeScene().name, "LevelScene") << "Back closed the play panel first";
}

// A spin dearer than the purse opens the shop over the wheel; a booster
// bought there lowers the purse, and the wheel under the shop shows the new
// count when the shop closes.
TEST_F(PanelStackTest, TheWheelShowsWhatIsLeftAfterABuyInTheShopItOpened) {
    engine::Prefs::setString("LuckyDay", game::DownPanelManager::longDateToday());
    engine::Prefs::setInt("DayIsLucky", 3); // today's next spin costs 3,000
    game::GameDataManager::Instance->addCoins(2500 - game::Commondata::coin_count);
    game::GameDataManager::Instance->SetisRated();
    open("LevelScene");
    h().stepSeconds(1.5);
    tap("UI Root/BottomBar/Spin");
    ASSERT_EQ(text("UI Root/PanelLucky/Wheel/Coins/Count"), "2,500");
    tap("UI Root/PanelLucky/Wheel/Spin");
    ASSERT_EQ(topPanel(), "PanelShop") << "too few coins for the spin";
    tap("UI Root/PanelShop/MoreCoins/Close");
    tap("UI Root/PanelShop/Tab_Boosters");
    tap("UI Root/PanelShop/Body/panel_booster/Offer_Button_Booster_PropertyOne1/Button_Booster_PropertyOne1");
    ASSERT_EQ(storedCoins(), 700) << "three hammers for 1,800";
    EXPECT_EQ(text("UI Root/PanelShop/Coins/coinNum"), "x700");
    tap("UI Root/PanelShop/Close");
    ASSERT_EQ(topPanel(), "PanelLucky");
    EXPECT_EQ(text("UI Root/PanelLucky/Wheel/Coins/Count"), game::formatCoins(storedCoins()));
    EXPECT_EQ(text("UI Root/TopBar/Coins/Count"), game::formatCoins(storedCoins()));
}

// A rewarded video for coins plays over the map's offer. The back key while
// the video covers the screen is the video's, not the map's: the offer and
// the map stay, and the video watched to its end pays its 200 coins.
TEST_F(PanelStackTest, BackWhileAVideoCoversTheMapLeavesTheMapAndThePaymentAlone) {
    adsAfterTheAdFreeDays();
    open("LevelScene");
    h().stepSeconds(1.5);
    const int coins = storedCoins();
    tap("UI Root/TopBar/Coins/Video");
    tap("UI Root/PanelWatchVideo/Watch");
    ASSERT_TRUE(shown("Service Overlay/AdPanel")) << "the video plays";
    for (int press = 0; press < 2; ++press) {
        play("0 key Back\n");
        h().stepSeconds(0.5);
    }
    EXPECT_EQ(e().activeScene().name, "LevelScene") << "Back under the video left the map";
    EXPECT_TRUE(shown("UI Root/PanelWatchVideo")) << "Back under the video closed the offer";
    for (int i = 0; i < 60 * 60 && shown("Service Overlay/AdPanel"); ++i) h().step();
    ASSERT_FALSE(shown("Service Overlay/AdPanel"));
    h().step(3);
    EXPECT_EQ(storedCoins(), coins + 200) << "the watched video pays";
    EXPECT_TRUE(shown("UI Root/PanelVideoThanks"));
}

// Back on the menu from the map, an interstitial covers the pet room, on
// the reference screen and on a tall one. Its dim reaches every edge, and a
// tap on the dimmed room under it (its Pets button) is the ad's: the room
// stays as it was, and once the ad closes the room is on top.
TEST_F(PanelStackTest, AnAdCoversTheWholeScreenAndATapUnderItReachesNothingBelow) {
    adsAfterTheAdFreeDays();
    for (const auto& [w, hgt] : {std::pair{480, 800}, std::pair{540, 1170}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(hgt));
        engine::GraphicsOptions shape;
        shape.width = w;
        shape.height = hgt;
        shape.fitShape = true;
        testing_support::RenderSession gfx(h(), engine::BackendKind::Software, shape);
        const float W = float(engine::Screen::width()), H = float(engine::Screen::height());
        open("LevelScene");
        h().stepSeconds(1.5);
        tap("UI Root/BottomBar/Back");
        ASSERT_TRUE(stepUntilScene("MenuScene", 300));
        h().stepSeconds(0.5);
        ASSERT_TRUE(shown("Service Overlay/AdPanel")) << "the menu offers an interstitial on the way back";
        for (float y : {3.f, H / 2 - 200, H - 3}) {
            const uint32_t c = gfx.pixel(W / 2, y);
            EXPECT_LT(std::max({c >> 24, (c >> 16) & 255, (c >> 8) & 255}), 90u)
                << "not dimmed at y " << y << ": " << testing_support::RenderSession::hex(c);
        }
        ASSERT_TRUE(shown("UI Root/Room/Pets"));
        play(testing_support::tapLine(0, input().widgetCentre("UI Root/Room/Pets")));
        h().stepSeconds(1);
        EXPECT_FALSE(shown("UI Root/PetPanel")) << "the tap went through the ad to the room's Pets button";
        for (int i = 0; i < 60 * 60 && shown("Service Overlay/AdPanel"); ++i) h().step();
        EXPECT_EQ(topPanel(), "Room");
    }
}

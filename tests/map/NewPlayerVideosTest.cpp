// A new player's first days, with the desktop stand-ins of the ad services as
// the shipped game has them: no ad comes by itself, but a video the player
// asks for is there, so the free pet that level 6 offers ("watch a video in
// the pet draw") can be had through the draw's video.
#include "tests/map/FrontTestSupport.hpp"

#include <algorithm>

#include "game_harness/ScriptedInput.hpp"
#include "harness/RenderHarness.hpp"
#include "harness/ScreenChecks.hpp"
#include "state/PetGameData.hpp"
#include "services/ads/MobileAdsManager.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"
#include "tutorial/Guidedata.hpp"

using namespace front_tests;

namespace {

class NewPlayerVideosTest : public FrontTest {
protected:
    void SetUp() override {
        engine::Clock::setFixed(1798761600); // 1 January 2027, 00:00 UTC
        useDesktopServices();
    }
    void TearDown() override { dropDesktopServices(); }

    void tap(const std::string& path) {
        ASSERT_TRUE(shown(path)) << "nothing to tap at " << path;
        script.play(testing_support::tapLine(0, input().widgetCentre(path)));
        h().stepSeconds(0.3);
    }
    static int petsOwned() {
        const auto& owned = *game::PetGameData::PetUnlockOrNot;
        return int(std::count(owned.begin(), owned.end(), 1));
    }

    testing_support::RenderSession gfx{h()};
    testing_support::ScriptedInput script{h()};
};

} // namespace

TEST_F(NewPlayerVideosTest, TheFreePetOfLevelSixIsHadThroughTheDrawsVideoOnTheFirstDay) {
    // The first launch: through the menu to the map, where levels up to 6 are open.
    open("LoadScene");
    ASSERT_TRUE(stepUntilScene("MenuScene", 900));
    h().stepSeconds(0.5);
    game::GameDataManager::Instance->setLevelNum(5);
    game::GameDataManager::Instance->SetisRated();
    game::Guidedata::guide_is_select_spin = game::Guidedata::guide_is_select_snow = game::Guidedata::guide_is_select_cookit = true;
    tap("UI Root/Title/Play");
    tap("UI Root/Room/Play");
    ASSERT_TRUE(stepUntilScene("LevelScene", 900));
    h().stepSeconds(1.5);
    while (game::GameData::isPanelOpen) {
        script.play("0 key Escape\n");
        h().stepSeconds(0.5);
    }
    ASSERT_TRUE(game::MobileAdsManager::Instance);
    ASSERT_TRUE(game::MobileAdsManager::Instance->inAdFreePeriod()) << "a new player's first day";

    tap("UI Root/Map/Levels/6");
    h().stepSeconds(1);
    ASSERT_TRUE(shown("UI Root/PanelFreePet")) << topPanel();
    tap("UI Root/PanelFreePet/Draw");
    h().stepSeconds(0.5);
    EXPECT_EQ(topPanel(), "BuyPetsPanel");
    ASSERT_TRUE(shown("UI Root/BuyPetsPanel/Draw/Video")) << "the draw offers no video for the free pet promised";
    h().step();
    // The video's button stands beside the coin draw's, the two inside the panel's frame.
    auto rect = [&](const std::string& path) { return testing_support::drawnRect(*e().find(path)->getComponent<engine::Widget>()); };
    const engine::Rect video = rect("UI Root/BuyPetsPanel/Draw/Video"), coinDraw = rect("UI Root/BuyPetsPanel/Draw/Buy");
    const engine::Rect frame = rect("UI Root/BuyPetsPanel/Frame");
    EXPECT_GT(video.x, coinDraw.x + coinDraw.w) << "the two draw buttons touch";
    EXPECT_GT(coinDraw.x, frame.x);
    EXPECT_LT(video.x + video.w, frame.x + frame.w);
    EXPECT_EQ(text("UI Root/BuyPetsPanel/Draw/Video/Caption"), "Free pet");
    EXPECT_TRUE(testing_support::unreadableTexts(e()).empty());

    const int coins = game::Commondata::coin_count, owned = petsOwned();
    tap("UI Root/BuyPetsPanel/Draw/Video");
    EXPECT_TRUE(shown("Service Overlay/AdPanel")) << "the video plays";
    for (int i = 0; i < 40 && !shown("UI Root/BuyPetsPanel/Result"); ++i) h().stepSeconds(0.25);
    ASSERT_TRUE(shown("UI Root/BuyPetsPanel/Result")) << "the watched video draws no pet";
    EXPECT_FALSE(shown("Service Overlay/AdPanel"));
    EXPECT_EQ(petsOwned(), owned + 1);
    EXPECT_EQ(game::Commondata::coin_count, coins) << "the free pet costs nothing";
    EXPECT_EQ(topPanel(), "BuyPetsPanel");
}

// The draw's video can be watched again: each watched one gives a draw, and
// the placement it used loads again for the next (and for the map's coins).
TEST_F(NewPlayerVideosTest, TheDrawsVideoGivesAPetEachTimeItIsWatched) {
    open("LoadScene");
    ASSERT_TRUE(stepUntilScene("MenuScene", 900));
    h().stepSeconds(0.5);
    tap("UI Root/Title/Play");
    h().stepSeconds(2.5); // the stand-ins fill their ads
    tap("UI Root/Room/Pets");
    h().stepSeconds(1);
    tap("UI Root/PetPanel/Bar0/Get");
    ASSERT_TRUE(shown("UI Root/BuyPetsPanel")) << topPanel();

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("video " + std::to_string(round + 1));
        const int owned = petsOwned(), levels = [] {
            int sum = 0;
            for (int lv : *game::PetGameData::AllPetsLv) sum += lv;
            return sum;
        }();
        ASSERT_TRUE(shown("UI Root/BuyPetsPanel/Draw/Video"));
        tap("UI Root/BuyPetsPanel/Draw/Video");
        ASSERT_TRUE(shown("Service Overlay/AdPanel")) << "the video button plays nothing";
        for (int i = 0; i < 40 && !shown("UI Root/BuyPetsPanel/Result"); ++i) h().stepSeconds(0.25);
        ASSERT_TRUE(shown("UI Root/BuyPetsPanel/Result")) << "the watched video draws no pet";
        int levelsAfter = 0;
        for (int lv : *game::PetGameData::AllPetsLv) levelsAfter += lv;
        EXPECT_EQ(petsOwned() - owned + levelsAfter - levels, 1) << "one draw: a new pet or a level more";
        h().stepSeconds(1);
        tap("UI Root/BuyPetsPanel/Result/Ok");
        h().stepSeconds(2); // the next video fills
    }
}

// A double click on the watch button: the video it started plays to its end
// and pays, whichever ads service plays it.
TEST_F(NewPlayerVideosTest, ADoubleClickOnWatchStillPaysForTheVideoWatched) {
    open("LevelScene");
    h().stepSeconds(2.5); // the stand-ins fill their ads
    while (game::GameData::isPanelOpen) {
        script.play("0 key Escape\n");
        h().stepSeconds(0.5);
    }
    h().stepSeconds(1.1); // the video button follows the ads once a second
    for (const bool videoService : {true, false}) {
        SCOPED_TRACE(videoService ? "the video-ads placement" : "the mobile-ads rewarded ad");
        if (!videoService) game::MobileAdsManager::Instance->_RewardAdReady = false;
        const int coins = game::Commondata::coin_count;
        tap("UI Root/TopBar/Coins/Video");
        ASSERT_TRUE(shown("UI Root/PanelWatchVideo"));
        const engine::Vec2 watch = input().widgetCentre("UI Root/PanelWatchVideo/Watch");
        script.play(testing_support::tapLine(0, watch) + testing_support::tapLine(1.0 / 60, watch));
        ASSERT_TRUE(shown("Service Overlay/AdPanel")) << "the video plays";
        for (int i = 0; i < 40 && shown("Service Overlay/AdPanel"); ++i) h().stepSeconds(0.25);
        h().step(3);
        EXPECT_EQ(game::Commondata::coin_count, coins + 200) << "a video watched to its end paid nothing";
        EXPECT_TRUE(shown("UI Root/PanelVideoThanks"));
        h().stepSeconds(4); // the thanks go, the next videos fill
    }
}

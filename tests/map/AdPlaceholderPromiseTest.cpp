// The desktop's ad placeholder as a player meets it: what its title promises
// is what the game pays once the ad has run to its end. A rewarded ad shown
// in an interstitial's place pays nothing and promises nothing; the coins for
// a video promise their reward and pay it.
#include "tests/map/FrontTestSupport.hpp"

#include "harness/ScreenChecks.hpp"
#include "state/Commondata.hpp"

using namespace front_tests;

namespace {

class AdPlaceholderPromiseTest : public FrontTest {
protected:
    void SetUp() override {
        engine::Clock::setFixed(1798761600); // 1 January 2027, 00:00 UTC
        // Only the rewarded ad fills: no interstitial unit, no video-ads account.
        engine::ServiceSettings settings = engine::ServiceSettings::shipped();
        settings.interstitialId.clear();
        game::GameData::loadSettings();
        game::GameData::videoAdsGameId.clear();
        useDesktopServices(std::move(settings));
        firstLaunchThenPastTheAdFreeDays();
    }
    void TearDown() override { dropDesktopServices(); }

    bool stepUntilShown(const std::string& path, double seconds) {
        for (double t = 0; t < seconds && !shown(path); t += h().frameSeconds()) h().step();
        return shown(path);
    }
    // On the map, the top bar's video button, then the offer's Watch: the
    // placeholder stands. Its title as drawn, or "" when it never showed.
    std::string watchTheVideoForCoins() {
        open("LevelScene");
        closeOpenPanels();
        EXPECT_TRUE(stepUntilShown("UI Root/TopBar/Coins/Video", 4)) << "the video button shows once the ad has filled";
        if (!shown("UI Root/TopBar/Coins/Video")) return "";
        tapAt("UI Root/TopBar/Coins/Video");
        h().stepSeconds(0.5);
        tapAt("UI Root/PanelWatchVideo/Watch");
        return stepUntilShown("Service Overlay/AdPanel", 1) ? drawnText("Service Overlay/AdPanel/Frame/Title") : "";
    }
    // The placeholder runs to its end, watched whole.
    void watchToTheEnd() {
        for (double t = 0; t < 10 && shown("Service Overlay/AdPanel"); t += h().frameSeconds()) h().step();
        h().step(2);
        EXPECT_FALSE(shown("Service Overlay/AdPanel"));
    }
};

} // namespace

TEST_F(AdPlaceholderPromiseTest, AnAdInAnInterstitialsPlacePromisesNoRewardAndPaysNone) {
    ASSERT_TRUE(input().clickWidget("UI Root/Title/Play"));
    ASSERT_TRUE(input().clickWidget("UI Root/Room/Play"));
    ASSERT_TRUE(stepUntilScene("LevelScene", 5));
    h().stepSeconds(3); // the rewarded ad has filled
    closeOpenPanels();
    const int coins = game::Commondata::coin_count;
    tapAt("UI Root/BottomBar/Back"); // the menu offers one ad on the way into the pet room
    ASSERT_TRUE(stepUntilScene("MenuScene", 300));
    ASSERT_TRUE(stepUntilShown("Service Overlay/AdPanel", 1));
    const std::string title = drawnText("Service Overlay/AdPanel/Frame/Title");
    EXPECT_EQ(title.find("reward"), std::string::npos) << title;
    EXPECT_EQ(title.find("Reward"), std::string::npos) << title;
    watchToTheEnd();
    EXPECT_EQ(game::Commondata::coin_count, coins);
}

TEST_F(AdPlaceholderPromiseTest, TheCoinsForAVideoPromiseTheirRewardAndPayIt) {
    const int coins = game::Commondata::coin_count;
    const std::string title = watchTheVideoForCoins();
    ASSERT_FALSE(title.empty()) << "no ad showed";
    EXPECT_NE(title.find("reward"), std::string::npos) << title;
    watchToTheEnd();
    EXPECT_EQ(game::Commondata::coin_count, coins + 200);
}

namespace {

// The shipped services: the coins for a video come from the video-ads
// service's rewarded placement.
class VideoAdsPlaceholderPromiseTest : public AdPlaceholderPromiseTest {
protected:
    void SetUp() override {
        engine::Clock::setFixed(1798761600);
        game::GameData::loadSettings();
        useDesktopServices(engine::ServiceSettings::shipped());
        firstLaunchThenPastTheAdFreeDays();
    }
};

} // namespace

TEST_F(VideoAdsPlaceholderPromiseTest, TheVideoForCoinsSaysWhatItIsNotItsPlacement) {
    const std::string placement = engine::Services::settings().rewardedPlacement;
    ASSERT_FALSE(game::GameData::videoAdsGameId.empty()) << "the shipped settings have a video-ads account";
    const int coins = game::Commondata::coin_count;
    const std::string title = watchTheVideoForCoins();
    ASSERT_FALSE(title.empty()) << "no ad showed";
    EXPECT_NE(title.find("reward"), std::string::npos) << title;
    EXPECT_EQ(title.find(placement), std::string::npos) << title;
    // Drawn clear of the close button.
    const engine::Rect text = testing_support::drawnTextRect(*e().find("Service Overlay/AdPanel/Frame/Title")->getComponent<engine::Label>());
    const engine::Rect close = testing_support::drawnRect(*e().find("Service Overlay/AdPanel/Frame/Close")->getComponent<engine::Widget>());
    EXPECT_TRUE(text.x + text.w <= close.x || text.y + text.h <= close.y) << "the title runs under the close button";
    watchToTheEnd();
    EXPECT_EQ(game::Commondata::coin_count, coins + 200);
}

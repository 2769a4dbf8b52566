// The level's use of the ads hub and the lives-full reminder, with the
// outside services replaced by their fakes.
#include "tests/level/LevelTestSupport.hpp"

#include "platform/services/FakeMobileAds.hpp"
#include "platform/services/FakeNotifications.hpp"
#include "platform/services/FakeVideoAds.hpp"
#include "platform/services/Services.hpp"
#include "services/ServiceObjects.hpp"
#include "services/ads/MobileAdsManager.hpp"
#include "state/ConfigData.hpp"

using namespace level_tests;

namespace {

// Loses a one-move level while fake services stand in for the ads and notifications, then checks
// what the loss asked of them. SetUp installs the fakes before the service objects start, so the
// ads hub does its first loading through them. Each test calls loseTheLevel to reach the lose
// dialog, then closes the interstitial by hand to see who reacts.
class LevelAdsTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        fakes = engine::Services::installFakes();
        // Only the interstitial is ready, so the level's choice between it and
        // a video is not left to chance.
        fakes.videoAds->autoAnswer = false;
        game::startServiceObjects();
        ASSERT_TRUE(stepUntil([] { return game::MobileAdsManager::Instance->IsInterstitialReady(); }, 5))
            << "the hub's first interstitial loads";
        ASSERT_FALSE(game::MobileAdsManager::Instance->isVideoDefaultAdReady());
    }
    void TearDown() override { engine::Services::reset(); }

    // Plays the one move, declines the continue and waits for the lose dialog.
    void loseTheLevel() {
        // The swap of (2, 1) with (3, 1) spends the only move, so the continue offer opens first;
        // the loss is settled only once that offer is declined.
        addFixtureLevel(paintedLevel(9, kOneSwapBoard, oneMoveGoals()));
        ASSERT_NE(openAndStart(9), nullptr);
        swap(input, 2, 1, 1, 0);
        ASSERT_TRUE(stepUntil([&] { return shown(gum()->buyMorePanel); }, 20));
        ASSERT_TRUE(input.clickWidget("UI Root/BuyMore/GiveUp"));
        ASSERT_TRUE(shown(gum()->GameLosePanel));
    }
    bool buttonsShown() { return shown(engine::Engine::get().find("UI Root/Lose/Buttons/ButtonGroup")); }

    engine::FakeServices fakes;
    testing_support::UiInput input{h()};
};

} // namespace

TEST_F(LevelAdsTest, ALostLevelSchedulesTheLivesFullReminderAndShowsAnAdBeforeTheButtons) {
    loseTheLevel();
    std::vector<engine::NotificationRequest> hearts;
    for (const auto& r : fakes.notifications->scheduledHistory())
        if (r.title == "Heart") hearts.push_back(r);
    ASSERT_EQ(hearts.size(), 1u);
    EXPECT_EQ(hearts[0].message, "Your life is full, play game now!");
    // This is a lower bound of one heart's waiting time, so it also holds when more than one heart
    // is missing.
    EXPECT_GE(hearts[0].delaySeconds, game::ConfigData::every_heart_need_time) << "never before the hearts are full";
    EXPECT_EQ(fakes.notifications->scheduledIds().size(), 1u);

    // The dialog brings up its ad or buttons about a second after it opens, so checking sooner
    // would find neither.
    h().stepSeconds(1.1);
    auto ad = fakes.ads->latest(engine::FullScreenKind::Interstitial);
    ASSERT_TRUE(ad && ad->isShowing()) << "the ready interstitial is shown";
    EXPECT_FALSE(buttonsShown()) << "the buttons wait for the ad";
    ad->close();
    h().step(2);
    EXPECT_TRUE(buttonsShown());
}

TEST_F(LevelAdsTest, LeavingTheLevelWithAnAdOpenReachesNothingThatIsGone) {
    loseTheLevel();
    h().stepSeconds(1.1);
    auto ad = fakes.ads->latest(engine::FullScreenKind::Interstitial);
    ASSERT_TRUE(ad && ad->isShowing());
    // The scene changes while the ad is still open, so the close below comes after the lose dialog
    // is gone. A handler left in InterstitialClosed would then be called for a destroyed dialog.
    h().engine().loadSceneNow("LevelScene");
    h().step(2);
    ad->close();
    h().step(3);
    EXPECT_EQ(h().engine().activeScene().name, "LevelScene");
    EXPECT_TRUE(game::MobileAdsManager::Instance->InterstitialClosed.empty()) << "the gone dialog's handler was dropped";
}

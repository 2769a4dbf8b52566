// The menu's and the map's use of the ads hub, the reminders and the game
// services, with every outside service replaced by its fake.
#include "tests/map/FrontTestSupport.hpp"

#include "harness/RenderHarness.hpp"
#include "level/CoinFormat.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/services/FakeGameServices.hpp"
#include "platform/services/FakeMobileAds.hpp"
#include "platform/services/FakeNotifications.hpp"
#include "platform/services/FakeVideoAds.hpp"
#include "platform/services/Services.hpp"
#include "platform/ui/UISprite.hpp"
#include "services/ServiceObjects.hpp"
#include "services/notifications/NotificationController.hpp"
#include "state/Commondata.hpp"
#include "state/GameDataManager.hpp"

using namespace front_tests;

namespace {

// Runs each test against fake services: the constructor puts the fakes in and starts the service
// objects on them, the tests script the fakes or read back what they recorded, and the destructor
// takes them out. The screens are driven by clicks and keys as in the other map tests, so what is
// checked is the whole way from a widget to the service.
class MapServicesTest : public FrontTest {
protected:
    MapServicesTest() {
        // The fakes go in before the service objects start, so that whatever those ask of a
        // service while starting reaches a fake.
        fakes = engine::Services::installFakes();
        game::startServiceObjects();
        h().step(3); // the first ads load
    }
    // The services are shared by the whole process, so they are reset here. A derived destructor
    // runs before its base's, so FrontTest is still whole at this point.
    ~MapServicesTest() override { engine::Services::reset(); }

    game::GameDataManager& hub() { return *game::GameDataManager::Instance; }
    // The fake's list can still hold destroyed or hidden banners, so a banner counts only if it is
    // at the bottom, not destroyed and visible. An empty list gives false.
    bool bottomBannerShown() {
        for (auto& b : fakes.ads->banners())
            if (b->position() == engine::BannerPosition::Bottom && !b->isDestroyed() && b->isVisible()) return true;
        return false;
    }
    // Counts the reminders still scheduled under a title. The scheduled list gives only ids, so
    // each title is looked up in the history, read from its newest entry back. If id 7 was
    // scheduled as "Heart" and later as "Daily Reward", it counts for "Daily Reward" alone.
    int pending(const std::string& title) {
        int n = 0;
        for (int id : fakes.notifications->scheduledIds())
            for (auto it = fakes.notifications->scheduledHistory().rbegin(); it != fakes.notifications->scheduledHistory().rend(); ++it)
                if (it->id == id) {
                    // Adds 1 on a match and 0 otherwise. The search ends at the id's newest entry
                    // either way, so an older entry under the same id is never counted.
                    n += it->title == title;
                    break;
                }
        return n;
    }

    engine::FakeServices fakes;
};

} // namespace

TEST_F(MapServicesTest, TheMenuShowsItsBannerAndSchedulesOneDailyReminder) {
    open("MenuScene");
    h().step(2);
    EXPECT_TRUE(bottomBannerShown());
    EXPECT_EQ(pending("Daily Reward"), 1);
    ASSERT_TRUE(input().clickWidget("UI Root/Title/Play"));
    EXPECT_FALSE(bottomBannerShown()) << "the pet room hides the banner";
    // Back on the menu later: still one reminder.
    open("MenuScene");
    h().step(2);
    EXPECT_EQ(pending("Daily Reward"), 1);
}

// The reminder the store says is scheduled is gone from the notification
// service (its own store lost): the next menu schedules it again, once.
TEST_F(MapServicesTest, TheMenuSchedulesAgainADailyReminderTheServiceNoLongerHolds) {
    open("MenuScene");
    h().step(2);
    ASSERT_EQ(pending("Daily Reward"), 1);
    // Empties the service but leaves the stored id, so the next menu finds a record of a reminder
    // that no longer exists.
    fakes.notifications->cancelAll();
    open("MenuScene");
    h().step(2);
    EXPECT_EQ(pending("Daily Reward"), 1) << "the player who wants a reminder has none";
    // The stored id has to move on to the new reminder; a record still naming the cancelled one
    // would not lead to it.
    EXPECT_EQ(engine::Prefs::getInt("DailyRewardNotificationID", 0), fakes.notifications->scheduledIds().front());
    open("MenuScene");
    h().step(2);
    EXPECT_EQ(pending("Daily Reward"), 1);
}

// The stored records are lost (the preferences started afresh) while the
// notification service keeps its schedule: the next menu leaves one daily
// reminder, not the old one repeating beside a new one nothing can cancel.
TEST_F(MapServicesTest, AfterTheStoredRecordsAreLostTheMenuLeavesOneDailyReminder) {
    open("MenuScene");
    h().step(2);
    ASSERT_EQ(pending("Daily Reward"), 1);
    // The opposite loss to the test before: the record goes and the schedule stays.
    engine::Prefs::deleteAll();
    open("MenuScene");
    h().step(2);
    EXPECT_EQ(pending("Daily Reward"), 1);
    // A count of one does not tell whether the reminder left can still be cancelled. Cancelling
    // through the controller and reaching zero does.
    game::NotificationController::main->CancelDailyReward();
    EXPECT_EQ(pending("Daily Reward"), 0) << "the switch turns the reminder off";
}

// A new player's first day: the menu schedules the daily reminder, and the
// daily reward's switch draws it on. One touch turns it off (drawn off,
// nothing scheduled), the next on again.
TEST_F(MapServicesTest, TheReminderSwitchShowsTheReminderTheMenuScheduled) {
    open("LoadScene");
    ASSERT_TRUE(stepUntilScene("MenuScene", 200));
    h().step(2);
    ASSERT_TRUE(input().clickWidget("UI Root/Title/Play"));
    ASSERT_TRUE(input().clickWidget("UI Root/Room/Play"));
    ASSERT_TRUE(stepUntilScene("LevelScene", 5));
    h().step(2);
    const std::string box = "UI Root/PanelDailyReward/Switch";
    ASSERT_TRUE(shown(box));
    // Looks the sprite up anew on each call, so every check reads what the switch draws at that
    // moment.
    auto look = [&] { return e().find(box)->getComponent<engine::UISprite>()->spriteName(); };
    EXPECT_EQ(pending("Daily Reward"), 1);
    EXPECT_EQ(look(), "checkbox_on") << "a reminder is scheduled but the switch draws off";
    // The order matters: the switch starts on, and each touch works on the state the one before
    // left.
    const std::pair<const char*, int> touches[] = {{"checkbox_off", 0}, {"checkbox_on", 1}};
    for (const auto& [drawn, reminders] : touches) {
        ASSERT_TRUE(input().clickWidget(box));
        input().moveTo({20, 20});
        h().step(3);
        EXPECT_EQ(look(), drawn);
        EXPECT_EQ(pending("Daily Reward"), reminders);
    }
}

TEST_F(MapServicesTest, ThePlayPanelShowsTheBannerAndHidesItWhenItCloses) {
    open("LevelScene");
    ASSERT_TRUE(input().clickWidget("UI Root/Map/Levels/1"));
    h().stepSeconds(0.7);
    ASSERT_TRUE(shown("UI Root/PanelPlay"));
    EXPECT_TRUE(bottomBannerShown());
    input().pressKey(engine::Key::Escape);
    h().stepSeconds(0.5);
    EXPECT_FALSE(bottomBannerShown());
}

TEST_F(MapServicesTest, TheMapsVideoButtonShowsWhileAVideoIsReadyAndPaysForAWatchedOne) {
    open("LevelScene");
    h().stepSeconds(1.1);
    ASSERT_TRUE(shown("UI Root/TopBar/Coins/Video")) << "a rewarded video is ready";
    // Taken before either show, so both outcomes are measured from one balance: from 500, the
    // skipped video leaves 500 and the watched one makes 700.
    const int coins = game::Commondata::coin_count;
    ASSERT_TRUE(input().clickWidget("UI Root/TopBar/Coins/Video"));
    ASSERT_TRUE(shown("UI Root/PanelWatchVideo"));
    fakes.videoAds->plans["rewardedVideoZone"].completion = engine::VideoAdsCompletion::Skipped;
    ASSERT_TRUE(input().clickWidget("UI Root/PanelWatchVideo/Watch"));
    h().step(3);
    EXPECT_EQ(game::Commondata::coin_count, coins) << "a skipped video pays nothing";
    fakes.videoAds->plans["rewardedVideoZone"].completion = engine::VideoAdsCompletion::Completed;
    // This click also needs the panel to have stayed open after the skipped video.
    ASSERT_TRUE(input().clickWidget("UI Root/PanelWatchVideo/Watch"));
    h().step(3);
    EXPECT_EQ(game::Commondata::coin_count, coins + 200);
    EXPECT_TRUE(shown("UI Root/PanelVideoThanks"));
    EXPECT_FALSE(shown("UI Root/PanelWatchVideo"));
    h().stepSeconds(2.1);
    EXPECT_FALSE(shown("UI Root/PanelVideoThanks"));
}

// A video service that reports the end of one show twice pays for one video.
TEST_F(MapServicesTest, AWatchedVideoReportedTwicePaysOnce) {
    open("LevelScene");
    h().stepSeconds(1.1);
    const int coins = game::Commondata::coin_count;
    // One show now reports its end twice. Paying for each report would give 400 coins instead of
    // 200.
    fakes.videoAds->plans["rewardedVideoZone"].completionReports = 2;
    ASSERT_TRUE(input().clickWidget("UI Root/TopBar/Coins/Video"));
    ASSERT_TRUE(input().clickWidget("UI Root/PanelWatchVideo/Watch"));
    h().step(3);
    EXPECT_EQ(game::Commondata::coin_count, coins + 200);
    EXPECT_EQ(engine::Prefs::getInt("global_item_coin_count", 0), coins + 200) << "what is stored";
    // Seven frames in a row hold at least one sixth frame, wherever the label's count stood.
    h().step(7); // the label follows every sixth frame
    EXPECT_EQ(text("UI Root/TopBar/Coins/Count"), game::formatCoins(coins + 200)) << "what is drawn";
}

TEST_F(MapServicesTest, ARefillCancelsTheLivesFullReminder) {
    // Scheduled directly through the controller, so the test need not lose lives first.
    game::NotificationController::main->HeartFullNotification(1200);
    ASSERT_EQ(pending("Heart"), 1);
    hub().setHeartNum(1);
    // Adds the difference, so the balance becomes 3000 whatever it was: from 500, 2500 are added.
    hub().addCoins(3000 - game::Commondata::coin_count);
    open("LevelScene");
    ASSERT_TRUE(input().clickWidget("UI Root/TopBar/Hearts/Heart"));
    ASSERT_TRUE(input().clickWidget("UI Root/PanelHeart/Buy"));
    EXPECT_EQ(pending("Heart"), 0);
}

TEST_F(MapServicesTest, TheTrophyButtonSignsInAndOpensTheAchievements) {
    open("LevelScene");
    ASSERT_TRUE(input().clickWidget("UI Root/BottomBar/Settings"));
    h().stepSeconds(0.4);
    ASSERT_TRUE(input().clickWidget("UI Root/BottomBar/PauseButtons/Trophy"));
    ASSERT_TRUE(shown("UI Root/GoogleLogin/GoogleLoginPanel"));
    ASSERT_TRUE(input().clickWidget("UI Root/GoogleLogin/GoogleLoginPanel/SignIn"));
    h().step(3);
    ASSERT_TRUE(shown("UI Root/GoogleLogin/GoogleCenterPanel"));
    ASSERT_TRUE(input().clickWidget("UI Root/GoogleLogin/GoogleCenterPanel/Achievements"));
    // The fake counts the requests to open the achievements, so exactly one must have come from
    // the click.
    EXPECT_EQ(fakes.gameServices->achievementScreens(), 1);
    input().pressKey(engine::Key::Escape);
    h().step();
    EXPECT_FALSE(shown("UI Root/GoogleLogin/GoogleCenterPanel")) << "Escape closes it";
}

// The friends' rows on the map's game-services panel show each friend's own
// picture where it has one, drawn in the row's icon.
TEST_F(MapServicesTest, TheFriendsRowsShowTheirPictures) {
    // The whole picture is filled with this one colour, so finding it at the icon's centre shows
    // that the friend's picture was drawn there.
    constexpr uint32_t kPictureGreen = 0x10E020FFu;
    fakes.gameServices->scriptedFriends = {{"p1", "Ada", std::make_shared<engine::Image>(6, 6, kPictureGreen)},
                                           {"p2", "Ben", nullptr}};
    testing_support::RenderSession gfx(h());
    open("LevelScene");
    signInFromTheMap();
    // A failed ASSERT inside the helper returns only from the helper, so the test has to stop
    // itself here.
    if (HasFatalFailure()) return;

    std::vector<engine::SceneObject*> icons;
    engine::SceneObject* rows = e().find("UI Root/GoogleLogin/GoogleCenterPanel/Friends");
    ASSERT_NE(rows, nullptr);
    for (int i = 0; i < rows->childCount(); ++i)
        if (rows->child(i)->activeSelf()) icons.push_back(rows->child(i)->findChild("Icon"));
    ASSERT_EQ(icons.size(), 2u);
    ASSERT_TRUE(icons[0]->activeSelf());
    EXPECT_TRUE(icons[0]->getComponent<engine::UISprite>()->showsPicture());
    EXPECT_FALSE(icons[1]->activeSelf()) << "no picture, no icon";

    h().step();
    // The path is built from the row's own name, so the test does not depend on how rows are
    // named.
    const std::string path = "UI Root/GoogleLogin/GoogleCenterPanel/Friends/" + icons[0]->parent()->name() + "/Icon";
    const engine::Vec2 c = input().widgetCentre(path);
    EXPECT_TRUE(testing_support::RenderSession::isNear(gfx.pixel(c.x, c.y), kPictureGreen, 8))
        << testing_support::RenderSession::hex(gfx.pixel(c.x, c.y));
}

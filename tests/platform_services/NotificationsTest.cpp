/*
 * Checks that scheduled notifications are stored, come due and repeat correctly. The desktop
 * version keeps its schedule in a folder, reads time from a fake clock and does its work in
 * update(): it raises a notice at once and queues the delivery callback for pump(). Building a new
 * object on the same folder stands for a restart. The fake version delivers as its own clock is
 * advanced and records what was asked of it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ServiceTestSupport.hpp"
#include "platform/services/DesktopNotifications.hpp"
#include "platform/services/FakeNotifications.hpp"

using namespace engine;
using svc_test::pump;

namespace {
// A request due in one day and repeating daily. It fills in many fields with recognisable values,
// so one lost on the way through the store shows up.
NotificationRequest daily(int id) {
    NotificationRequest s;
    s.id = id;
    s.delaySeconds = 86400;
    s.repeatSeconds = 86400;
    s.exact = false;
    s.title = "Daily Reward";
    s.message = "You have received a free gift, login and get it now!";
    s.ticker = s.message;
    s.sound = false;
    s.vibrate = false;
    s.vibrationPatternMs = {500, 500, 500, 500, 500, 500};
    s.lights = false;
    s.lightOnMs = 1000;
    s.lightOffMs = 1000;
    s.lightColour = {1, 0, 1, 1};
    s.smallIconColour = {0, 0.5f, 0, 1};
    s.largeIcon = "app_icon";
    return s;
}
} // namespace

class DesktopNotificationsTest : public svc_test::ServiceTest {
protected:
    svc_test::TempFolder folder;
    svc_test::FakeClock clock;
    std::shared_ptr<Notices> notices = std::make_shared<Notices>();
    // Each call opens the same folder with the same notices and clock. Destroying one object and
    // making another is how these tests restart the game.
    std::unique_ptr<DesktopNotifications> make() {
        return std::make_unique<DesktopNotifications>(folder.path(), notices, clock.fn());
    }
};

TEST_F(DesktopNotificationsTest, TheScheduleSurvivesARestartWithEveryField) {
    {
        auto n = make();
        EXPECT_EQ(n->schedule(daily(77)), 77);
        n->scheduleSimple(3600, "Heart", "Your life is full, play game now!", {0, 0.6f, 1, 1}, "heart", false);
    }
    // Time passes before the restart, so the checks below prove that due times are stored as
    // absolute times: 1000 + 3600, not 1060 + 3600.
    clock.t += 60;
    auto n = make();
    // The simple notification was given the free id 1, and ids are listed in ascending order
    // although 77 was scheduled first.
    EXPECT_EQ(n->scheduledIds(), (std::vector<int>{1, 77}));
    EXPECT_DOUBLE_EQ(*n->dueTime(77), 1000 + 86400);
    EXPECT_DOUBLE_EQ(*n->dueTime(1), 1000 + 3600);

    std::vector<NotificationRequest> delivered;
    Subscription s = n->onDelivered([&](const NotificationRequest& request) { delivered.push_back(request); });
    // Exactly the due time of the daily one, which already counts as due. The heart was due at
    // 4600.
    clock.t = 1000 + 86400;
    n->update();
    pump();
    // Both came due while this run was going; they arrive in due order.
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].title, "Heart");
    const NotificationRequest& d = delivered[1];
    EXPECT_EQ(d.title, "Daily Reward");
    EXPECT_EQ(d.vibrationPatternMs.size(), 6u);
    EXPECT_FLOAT_EQ(d.smallIconColour.g, 0.5f);
    EXPECT_FLOAT_EQ(d.lightColour.b, 1.0f);
    EXPECT_FALSE(d.sound);
    EXPECT_EQ(d.largeIcon, "app_icon");
    EXPECT_EQ(notices->takeAll(), (std::vector<std::string>{"Heart: Your life is full, play game now!",
                                                             "Daily Reward: You have received a free gift, login and get it now!"}));
    EXPECT_EQ(n->scheduledIds(), (std::vector<int>{77})) << "the repeating one stays, the single one is gone";
    // The repeat is counted from the previous due time: 87400 + 86400 = 173800.
    EXPECT_DOUBLE_EQ(*n->dueTime(77), 1000 + 2 * 86400);
}

TEST_F(DesktopNotificationsTest, CancelAndCancelAllAreStored) {
    {
        auto n = make();
        n->schedule(daily(5));
        n->schedule(daily(6));
        n->cancel(5);
        n->cancel(12345); // unknown: nothing happens
    }
    {
        auto n = make();
        EXPECT_EQ(n->scheduledIds(), (std::vector<int>{6}));
        n->cancelAll();
    }
    // A third object reads the folder again, so it sees what cancelAll() stored and not what the
    // second one held in memory.
    EXPECT_TRUE(make()->scheduledIds().empty());
}

TEST_F(DesktopNotificationsTest, ZeroOrNegativeDelayIsDueAtTheNextFrame) {
    auto n = make();
    int fresh = n->scheduleSimple(-30, "Heart", "full", {}, "heart", false);
    EXPECT_GT(fresh, 0);
    // The clock has not moved since scheduling, yet the entry is due. No pump() is needed either,
    // because the notice is raised inside update().
    n->update();
    EXPECT_EQ(notices->takeAll(), (std::vector<std::string>{"Heart: full"}));
    EXPECT_TRUE(n->scheduledIds().empty());
}

TEST_F(DesktopNotificationsTest, NotificationsDueWhileClosedAreNotShownAsToasts) {
    {
        auto n = make();
        n->scheduleSimple(10, "Heart", "full", {}, "heart", false);
        n->schedule(daily(9));
    }
    // The clock is now 260205. The daily one was missed at 87400, 173800 and 260200, and has to
    // move past all three without showing a toast for each.
    clock.t += 3 * 86400 + 5; // three days later
    auto n = make();
    n->update();
    EXPECT_TRUE(notices->takeAll().empty());
    EXPECT_EQ(n->scheduledIds(), (std::vector<int>{9}));
    EXPECT_GT(*n->dueTime(9), clock.t) << "the repeat moves on to its next time";
}

TEST_F(DesktopNotificationsTest, ACorruptScheduleIsMovedAsideAndBadEntriesAreSkipped) {
    std::ofstream(folder.path() / DesktopNotifications::kStoreName) << "[1, 2";
    LogCapture log;
    auto n = make();
    EXPECT_TRUE(n->scheduledIds().empty());
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "notifications.json.corrupt"));

    // The first object moved the broken file aside, so the name is free for a new one. Of these
    // three entries one has a text as its id and one has no id, hence the count of 2 below.
    std::ofstream(folder.path() / DesktopNotifications::kStoreName)
        << R"({"notifications": [{"id": 3, "due": 99999, "title": "ok"}, {"id": "x"}, {"due": 1}]})";
    auto m = make();
    EXPECT_EQ(m->scheduledIds(), (std::vector<int>{3}));
    EXPECT_TRUE(log.contains(LogLevel::Error, "2 stored notification(s) could not be read"));
}

TEST(NotificationScheduleTest, FreshIdsAreNeverZeroNorInUse) {
    NotificationSchedule s;
    // 1, 2 and 4 are taken, so 3 is the lowest free positive id. The negative and zero entries
    // must not disturb the search.
    for (int id : {1, 2, 4, -3, 0}) {
        NotificationRequest request;
        request.id = id;
        s.add(request, 0);
    }
    EXPECT_EQ(s.freshId(), 3);
}

class FakeNotificationsTest : public svc_test::ServiceTest {
protected:
    FakeNotifications fake;
};

TEST_F(FakeNotificationsTest, ScriptedIdsAndReplacementById) {
    fake.nextSimpleIds = {42, 42};
    EXPECT_EQ(fake.scheduleSimple(100, "Heart", "a", {}, "heart", false), 42);
    EXPECT_EQ(fake.scheduleSimple(200, "Heart", "b", {}, "heart", false), 42);
    EXPECT_EQ(fake.scheduledIds(), (std::vector<int>{42})) << "same id replaces";
    EXPECT_EQ(fake.schedule().find(42)->request.message, "b");
    fake.cancel(42);
    // The second cancel finds nothing to remove but is still recorded, so a test can count the
    // calls. The history likewise keeps both schedulings although the second replaced the first.
    fake.cancel(42);
    EXPECT_EQ(fake.cancelled(), (std::vector<int>{42, 42}));
    EXPECT_EQ(fake.scheduledHistory().size(), 2u);
}

TEST_F(FakeNotificationsTest, DeliveriesFollowTheFakeClockAndTheListenerToken) {
    fake.courier.setMode(FakeDelivery::OffThread);
    std::vector<std::string> got;
    // Held by pointer so that the test can end the subscription halfway through.
    auto token = std::make_unique<Subscription>(fake.onDelivered([&](const NotificationRequest& s) { got.push_back(s.title); }));
    fake.schedule(daily(1));
    // One second short of the day, so nothing may arrive until the next advance.
    fake.advance(86399);
    pump();
    EXPECT_TRUE(got.empty());
    fake.advance(1);
    pump();
    EXPECT_EQ(got, (std::vector<std::string>{"Daily Reward"}));
    token.reset();
    // The repeat comes due again, but the token is gone and the count must stay at 1.
    fake.advance(86400);
    pump();
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(DesktopNotificationsTest, AStoredScheduleThatIsNotAListIsReportedAsDropped) {
    // This is valid JSON with the wrong shape: an object stands where the list should be, so there
    // are no entries to count and the log has a message of its own.
    std::ofstream(folder.path() / DesktopNotifications::kStoreName) << R"({"notifications": {"id": 3}})";
    LogCapture log;
    auto n = make();
    EXPECT_TRUE(n->scheduledIds().empty());
    EXPECT_TRUE(log.contains(LogLevel::Error, "\"notifications\" is not a list; its stored notifications were dropped"));
}

// The daily-reward and lives-full reminders: scheduled, replaced and
// cancelled so that at most one of each is ever pending, across restarts.
#include "tests/services/ServicesTestSupport.hpp"

#include <algorithm>

#include "platform/io/Prefs.hpp"
#include "services/notifications/NotificationController.hpp"

using namespace services_tests;
using game::NotificationController;

namespace {

// Drives the controller against the fake notification service and checks both halves of its
// bookkeeping: the requests the fake still holds, and the ids and flags kept in Prefs. Tests
// obtain the controller through controller(), schedule or cancel, then count what is left with
// pending(). Time for the reminders is moved with advance() on the fake, followed by an engine
// step before deliveries are counted. The stored ids matter most, since they are what a later
// process has to cancel by.
class RemindersTest : public ServicesTest {
protected:
    // The step gives a newly made controller a frame before it is used. Call this again after
    // restartProcess(), because the old pointer belongs to the engine that was torn down.
    NotificationController* controller() {
        NotificationController* n = NotificationController::ensure();
        h().step();
        return n;
    }
    // Starts from the ids still scheduled and not from the history, which can hold several
    // requests under one id; counting the history alone would report replaced reminders as
    // pending.
    std::vector<engine::NotificationRequest> pending(const std::string& title) {
        std::vector<engine::NotificationRequest> out;
        const auto& history = fakes.notifications->scheduledHistory();
        for (int id : fakes.notifications->scheduledIds()) {
            // The newest request under that id is the one pending.
            auto r = std::find_if(history.rbegin(), history.rend(), [id](const auto& q) { return q.id == id; });
            if (r != history.rend() && r->title == title) out.push_back(*r);
        }
        return out;
    }
};

} // namespace

TEST_F(RemindersTest, TheDailyReminderRepeatsEveryDayAndSwitchingItOffAndOnLeavesExactlyOne) {
    NotificationController* n = controller();
    n->DailyRewardNotification();
    auto daily = pending("Daily Reward");
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_EQ(daily[0].message, "You have received a free gift, login and get it now!");
    EXPECT_EQ(daily[0].delaySeconds, 86400);
    EXPECT_EQ(daily[0].repeatSeconds, 86400);
    EXPECT_FALSE(daily[0].sound);
    // Prefs reads 0 where nothing was stored, so a real id of 0 could not be told from no reminder
    // at all.
    EXPECT_NE(daily[0].id, 0);
    EXPECT_EQ(engine::Prefs::getInt("HasDailyRewardNotifi"), 1);
    EXPECT_EQ(engine::Prefs::getInt("DailyRewardNotificationID"), daily[0].id);

    // Scheduled again without being switched off first: still one.
    n->DailyRewardNotification();
    EXPECT_EQ(pending("Daily Reward").size(), 1u);

    n->CancelDailyReward();
    EXPECT_TRUE(pending("Daily Reward").empty());
    EXPECT_EQ(engine::Prefs::getInt("HasDailyRewardNotifi"), 0);
    // Counted after the first cancel, so an unchanged number proves that the second call sent
    // nothing.
    const size_t cancels = fakes.notifications->cancelled().size();
    n->CancelDailyReward();
    EXPECT_EQ(fakes.notifications->cancelled().size(), cancels) << "switched off twice: nothing more to cancel";
    n->DailyRewardNotification();
    EXPECT_EQ(pending("Daily Reward").size(), 1u);

    // It fires a day later and keeps repeating.
    int delivered = 0;
    auto token = fakes.notifications->onDelivered([&](const engine::NotificationRequest& r) { delivered += r.title == "Daily Reward"; });
    // Counted from the last scheduling: 86399 s is one second early, two more make 86401 and the
    // first delivery, and another 86400 pass the second one at 172800.
    fakes.notifications->advance(86400 - 1);
    h().step();
    EXPECT_EQ(delivered, 0);
    fakes.notifications->advance(2);
    h().step();
    EXPECT_EQ(delivered, 1);
    fakes.notifications->advance(86400);
    h().step();
    EXPECT_EQ(delivered, 2);
    // A delivery does not use up a repeating request, and the repeat does not add a second one.
    EXPECT_EQ(pending("Daily Reward").size(), 1u);
}

TEST_F(RemindersTest, ANewRunCancelsTheReminderAnEarlierRunRecorded) {
    controller()->DailyRewardNotification();
    controller()->HeartFullNotification(600);
    const int daily = engine::Prefs::getInt("DailyRewardNotificationID");
    // The fakes keep their schedule while the engine is rebuilt, so the new controller can reach
    // the old requests only through what was stored.
    restartProcess();
    NotificationController* n = controller();
    n->CancelDailyReward();
    n->CancelHeart();
    EXPECT_TRUE(fakes.notifications->scheduledIds().empty()) << "nothing of the first run is left behind";
    // An empty schedule alone would not show how it was emptied; this checks that the recorded id
    // itself was cancelled.
    EXPECT_NE(std::find(fakes.notifications->cancelled().begin(), fakes.notifications->cancelled().end(), daily),
              fakes.notifications->cancelled().end());
}

TEST_F(RemindersTest, OnlyTheNewestLivesFullReminderStaysAndARefillCancelsIt) {
    NotificationController* n = controller();
    n->HeartFullNotification(1200);
    // Both requests carry the same title, so one pending entry with a delay of 2400 means that the
    // 1200 one was replaced and not kept beside it.
    n->HeartFullNotification(2400);
    auto heart = pending("Heart");
    ASSERT_EQ(heart.size(), 1u);
    EXPECT_EQ(heart[0].message, "Your life is full, play game now!");
    EXPECT_EQ(heart[0].delaySeconds, 2400);
    EXPECT_TRUE(log().contains("second = 2400"));
    EXPECT_EQ(engine::Prefs::getInt("HeartNotisId"), heart[0].id);
    n->CancelHeart();
    EXPECT_TRUE(pending("Heart").empty());
    n->CancelHeart(); // the same id again: harmless
    EXPECT_TRUE(fakes.notifications->scheduledIds().empty());

    // The daily reminder is never cancelled by a heart id that was never stored.
    engine::Prefs::deleteKey("HeartNotisId");
    n->DailyRewardNotification();
    n->CancelHeart();
    EXPECT_EQ(pending("Daily Reward").size(), 1u);
}

TEST_F(RemindersTest, ASecondControllerRemovesItself) {
    NotificationController* n = controller();
    engine::SceneObject* other = engine::Engine::get().create("Other");
    other->addComponent<NotificationController>();
    h().step();
    // The first controller has to be the survivor, since callers may already hold a pointer to it.
    EXPECT_EQ(NotificationController::main.get(), n);
    EXPECT_EQ(engine::Engine::get().findObjectsOfType<NotificationController>().size(), 1u);
}

#pragma once
// The game's two local notifications (one controller per process,
// NotificationController::main, on an object that survives scene loads):
// the daily-reward reminder, repeating every 24 h, and the lives-full
// reminder, due once when the hearts are full again. The ids of what it
// scheduled are kept in the preferences so a later run can cancel them.
#include "platform/core/Component.hpp"

namespace game {

class NotificationController : public engine::Component {
public:
    static inline engine::Ref<NotificationController> main;

    static constexpr const char* kHasDailyKey = "HasDailyRewardNotifi";
    static constexpr const char* kDailyIdKey = "DailyRewardNotificationID";
    static constexpr const char* kHeartIdKey = "HeartNotisId";
    static constexpr const char* kDailyTitle = "Daily Reward";
    static constexpr const char* kDailyText = "You have received a free gift, login and get it now!";
    static constexpr const char* kHeartTitle = "Heart";
    static constexpr const char* kHeartText = "Your life is full, play game now!";
    static constexpr double kDay = 86400;

    // Made once for the process, on a persistent object "NotificationController".
    static NotificationController* ensure();

    void awake() override;
    void onDestroy() override;

    // Schedules the repeating daily-reward reminder (replacing one scheduled
    // before, recorded or not, so there is never more than one) and records it.
    void DailyRewardNotification();
    void CancelDailyReward();
    // Whether the recorded daily reminder is still one the service holds: a
    // service that lost its schedule leaves the record saying so wrongly.
    bool dailyReminderScheduled() const;
    // Replaces the lives-full reminder by one due `second` seconds from now.
    void HeartFullNotification(long long second);
    void CancelHeart();
    void CancelAll();
};

} // namespace game

#pragma once
// A scriptable notifications facility for tests: keeps the schedule in
// memory against a clock the test moves (advance()), lets the test choose the
// ids scheduleSimple hands out (to provoke clashes), and delivers through a
// courier.
#include <deque>
#include <vector>

#include "platform/services/FakeCourier.hpp"
#include "platform/services/ListenerSet.hpp"
#include "platform/services/LocalNotifications.hpp"
#include "platform/services/NotificationSchedule.hpp"

namespace engine {

class FakeNotifications : public LocalNotifications {
public:
    FakeCourier courier;
    std::deque<int> nextSimpleIds; // used first, in order, when not empty

    std::vector<int> scheduledIds() const override { return schedule_.ids(); }
    int schedule(const NotificationRequest& request) override;
    int scheduleSimple(double delaySeconds, const std::string& title, const std::string& message,
                       NotificationColour smallIconColour, const std::string& smallIcon, bool silent) override;
    void cancel(int id) override;
    void cancelAll() override;
    Subscription onDelivered(std::function<void(const NotificationRequest&)> listener) override;

    // Moves the fake clock and delivers what came due.
    void advance(double seconds);
    double now() const { return now_; }
    const NotificationSchedule& schedule() const { return schedule_; }
    const std::vector<NotificationRequest>& scheduledHistory() const { return history_; }
    const std::vector<int>& cancelled() const { return cancelled_; }

private:
    double now_ = 0;
    NotificationSchedule schedule_;
    std::vector<NotificationRequest> history_;
    std::vector<int> cancelled_;
    ListenerSet<std::function<void(const NotificationRequest&)>> listeners_;
};

} // namespace engine

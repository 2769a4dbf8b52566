/*
 * Keeps notifications in a schedule measured against now_, which moves only when the test calls
 * advance. Due entries are taken out of the schedule and sent to the listeners through the
 * courier, so moving the clock queues deliveries rather than running them.
 */
#include "platform/services/FakeNotifications.hpp"

namespace engine {

int FakeNotifications::schedule(const NotificationRequest& request) {
    history_.push_back(request);
    return schedule_.add(request, now_);
}

int FakeNotifications::scheduleSimple(double delaySeconds, const std::string& title, const std::string& message,
                                      NotificationColour smallIconColour, const std::string& smallIcon, bool silent) {
    NotificationRequest s = NotificationSchedule::simple(delaySeconds, title, message, smallIconColour, smallIcon, silent);
    // Scripted ids are used up from the front without a check for clashes: with 7, 7 queued, two
    // calls both schedule under id 7.
    if (!nextSimpleIds.empty()) {
        s.id = nextSimpleIds.front();
        nextSimpleIds.pop_front();
    } else {
        s.id = schedule_.freshId();
    }
    return schedule(s);
}

void FakeNotifications::cancel(int id) {
    // Recorded even when no such id is scheduled.
    cancelled_.push_back(id);
    schedule_.remove(id);
}

void FakeNotifications::cancelAll() {
    // The ids must be noted before clear() empties the schedule.
    for (int id : schedule_.ids()) cancelled_.push_back(id);
    schedule_.clear();
}

Subscription FakeNotifications::onDelivered(std::function<void(const NotificationRequest&)> listener) {
    return listeners_.add(std::move(listener));
}

void FakeNotifications::advance(double seconds) {
    now_ += seconds;
    for (const auto& n : schedule_.takeDue(now_)) {
        listeners_.visit([&](const SubscriptionGuard& g, const std::function<void(const NotificationRequest&)>& l) {
            // The notification is copied into the callback because the loop's batch is gone by the
            // time a late delivery runs.
            if (l) courier.send(g, [l, n] { l(n); });
        });
    }
}

} // namespace engine

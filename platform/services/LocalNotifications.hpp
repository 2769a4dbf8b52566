#pragma once
// The local-notifications facility.
//
// Contract: schedule() keeps the notification under the id it carries (a
// later schedule with the same id replaces it) and returns that id;
// scheduleSimple() picks a fresh id (never 0, never one in use) and returns
// it. A delay of zero or less means "due now". A repeating notification stays
// scheduled and comes due every `repeatSeconds` after its first delivery; a
// single one is removed once delivered. cancel() of an unknown id does
// nothing. Callbacks of onDelivered run on the main thread.
#include <functional>
#include <string>
#include <vector>

#include "platform/services/Subscription.hpp"

namespace engine {

struct NotificationColour {
    float r = 1, g = 1, b = 1, a = 1;
};

struct NotificationRequest {
    int id = 0;
    double delaySeconds = 0;
    double repeatSeconds = 0; // 0: fires once
    bool exact = true;
    std::string title;
    std::string message;
    std::string ticker;
    bool sound = true;
    bool vibrate = true;
    std::vector<int> vibrationPatternMs;
    bool lights = true;
    int lightOnMs = 0;
    int lightOffMs = 0;
    NotificationColour lightColour;
    std::string smallIcon;
    NotificationColour smallIconColour;
    std::string largeIcon;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual std::vector<int> scheduledIds() const = 0;
    virtual int schedule(const NotificationRequest& request) = 0;
    virtual int scheduleSimple(double delaySeconds, const std::string& title, const std::string& message,
                               NotificationColour smallIconColour, const std::string& smallIcon, bool silent) = 0;
    virtual void cancel(int id) = 0;
    virtual void cancelAll() = 0;
    // A notification that came due while the game runs.
    virtual Subscription onDelivered(std::function<void(const NotificationRequest&)> listener) = 0;
};

} // namespace engine

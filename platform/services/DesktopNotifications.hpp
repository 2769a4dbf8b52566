#pragma once
// The local-notifications stand-in for desktop runs.
//
// The schedule is kept in "notifications.json" in the data folder, with due
// times on the wall clock, so it survives a restart. A notification that
// comes due while the game runs is shown as a notice ("<title>: <message>")
// and told to onDelivered listeners; one that came due while the game was
// closed is only logged at start (a phone would have shown it then). An
// empty folder keeps the schedule in memory. update() runs once a frame.
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/services/ListenerSet.hpp"
#include "platform/services/LocalNotifications.hpp"
#include "platform/services/NotificationSchedule.hpp"
#include "platform/services/Notices.hpp"

namespace engine {

class DesktopNotifications : public LocalNotifications {
public:
    static constexpr const char* kStoreName = "notifications.json";

    // `wallClock` gives seconds since 1970 (UTC).
    DesktopNotifications(std::filesystem::path dataFolder, std::shared_ptr<Notices> notices, std::function<double()> wallClock);

    std::vector<int> scheduledIds() const override { return schedule_.ids(); }
    int schedule(const NotificationRequest& request) override;
    int scheduleSimple(double delaySeconds, const std::string& title, const std::string& message,
                       NotificationColour smallIconColour, const std::string& smallIcon, bool silent) override;
    void cancel(int id) override;
    void cancelAll() override;
    Subscription onDelivered(std::function<void(const NotificationRequest&)> listener) override;

    void update();
    // When the notification is next due (wall-clock seconds), if scheduled.
    std::optional<double> dueTime(int id) const;

private:
    void save() const;
    std::filesystem::path file_;
    std::shared_ptr<Notices> notices_;
    std::function<double()> clock_;
    NotificationSchedule schedule_;
    ListenerSet<std::function<void(const NotificationRequest&)>> listeners_;
};

} // namespace engine

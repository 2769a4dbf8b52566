/*
 * Keeps a schedule of local notifications on the wall clock and mirrors it to a JSON file after
 * changes. Construction loads the stored schedule and takes out what came due in the meantime.
 * From then on update() polls for due entries, writes the reduced schedule, and hands each entry
 * to the notice board and the listeners.
 */
#include "platform/services/DesktopNotifications.hpp"

#include "platform/core/Log.hpp"
#include "platform/services/DataFile.hpp"

namespace engine {

DesktopNotifications::DesktopNotifications(std::filesystem::path dataFolder, std::shared_ptr<Notices> notices,
                                           std::function<double()> wallClock)
    : notices_(std::move(notices)), clock_(std::move(wallClock)) {
    // Leaving file_ empty is what turns save() into a no-op for a schedule held in memory.
    if (dataFolder.empty()) return;
    file_ = dataFolder / kStoreName;
    nlohmann::json stored = DataFile::readJsonObject(file_);
    if (stored.contains("notifications") && !stored["notifications"].is_array())
        Log::error(file_.string() + ": \"notifications\" is not a list; its stored notifications were dropped");
    else if (stored.contains("notifications")) {
        int skipped = schedule_.fromJson(stored["notifications"]);
        if (skipped > 0)
            Log::error(file_.string() + ": " + std::to_string(skipped) + " stored notification(s) could not be read and were dropped");
    }
    auto missed = schedule_.takeDue(clock_());
    for (const auto& n : missed) Log::info("Notification came due while the game was closed: " + n.title);
    // Written back at once, so the entries just taken out are not read as missed again at the next
    // start.
    if (!missed.empty()) save();
}

void DesktopNotifications::save() const {
    if (file_.empty()) return;
    DataFile::writeJson(file_, nlohmann::json{{"notifications", schedule_.toJson()}});
}

int DesktopNotifications::schedule(const NotificationRequest& request) {
    int id = schedule_.add(request, clock_());
    save();
    return id;
}

int DesktopNotifications::scheduleSimple(double delaySeconds, const std::string& title, const std::string& message,
                                         NotificationColour smallIconColour, const std::string& smallIcon, bool silent) {
    NotificationRequest s = NotificationSchedule::simple(delaySeconds, title, message, smallIconColour, smallIcon, silent);
    // The id is drawn from the schedule first, so schedule() receives a complete request and does
    // the storing for both entry points.
    s.id = schedule_.freshId();
    return schedule(s);
}

void DesktopNotifications::cancel(int id) {
    // An unknown id changes nothing, so the file is not rewritten.
    if (schedule_.remove(id)) save();
}

void DesktopNotifications::cancelAll() {
    schedule_.clear();
    save();
}

Subscription DesktopNotifications::onDelivered(std::function<void(const NotificationRequest&)> listener) {
    return listeners_.add(std::move(listener));
}

void DesktopNotifications::update() {
    auto due = schedule_.takeDue(clock_());
    if (due.empty()) return;
    // Saved before delivery, so the file no longer holds these entries if the game stops while
    // they are being told.
    save();
    for (const auto& n : due) {
        if (notices_) notices_->post(n.title + ": " + n.message);
        // The listener call takes its own copy of the notification, because `due` ends with this
        // function.
        listeners_.post([n](const std::function<void(const NotificationRequest&)>& l) {
            if (l) l(n);
        });
    }
}

std::optional<double> DesktopNotifications::dueTime(int id) const {
    const auto* e = schedule_.find(id);
    if (!e) return std::nullopt;
    return e->due;
}

} // namespace engine

#pragma once
// The list of pending notifications with their due times, shared by the
// desktop stand-in and the test fake: id rules, replacement, repeats, and the
// JSON form the stand-in stores.
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/LocalNotifications.hpp"

namespace engine {

class NotificationSchedule {
public:
    struct Entry {
        NotificationRequest request;
        double due = 0; // clock seconds
    };

    // Adds or replaces by id; returns the id.
    int add(const NotificationRequest& request, double now);
    // A fresh id: positive and not in use.
    int freshId() const;
    bool remove(int id);
    void clear() { entries_.clear(); }
    std::vector<int> ids() const;
    const Entry* find(int id) const;
    bool empty() const { return entries_.empty(); }

    // Takes out what is due at `now`, in due order; repeating entries are put
    // back at their next time after `now` (missed repeats collapse into one).
    std::vector<NotificationRequest> takeDue(double now);

    nlohmann::json toJson() const;
    // Entries that cannot be read are skipped; returns how many were skipped.
    int fromJson(const nlohmann::json& list);

    static NotificationRequest simple(double delaySeconds, const std::string& title, const std::string& message,
                                   NotificationColour smallIconColour, const std::string& smallIcon, bool silent);

private:
    std::map<int, Entry> entries_;
};

} // namespace engine

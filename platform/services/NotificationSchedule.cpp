/*
 * Keeps pending notifications in a map from id to request and absolute due time. add() turns a
 * relative delay into that time, takeDue() compares it with the caller's clock, and toJson() and
 * fromJson() carry it through storage, so a reloaded entry keeps its moment rather than starting
 * its delay again. The caller supplies `now`, which must come from the same clock in add() and
 * takeDue(), also across a save and reload.
 */
#include "platform/services/NotificationSchedule.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
using nlohmann::json;

json colourJson(const NotificationColour& c) { return json::array({c.r, c.g, c.b, c.a}); }

// Writes c only once all four parts have proved to be numbers, so a bad colour leaves the default
// in place.
bool readColour(const json& j, NotificationColour& c) {
    if (!j.is_array() || j.size() != 4) return false;
    for (const auto& v : j)
        if (!v.is_number()) return false;
    c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    return true;
}
} // namespace

int NotificationSchedule::add(const NotificationRequest& request, double now) {
    // An infinite or NaN delay counts as zero, as does a negative one: a delay of -5 at now 100
    // gives a due time of 100.
    double delay = std::isfinite(request.delaySeconds) ? std::max(0.0, request.delaySeconds) : 0.0;
    entries_[request.id] = Entry{request, now + delay};
    return request.id;
}

int NotificationSchedule::freshId() const {
    // Negative ids and 0 are stepped over; with -2, 1, 2 and 4 in use the result is 3. Nothing is
    // reserved, so a second call before add() gives the same id.
    int id = 1;
    // Ids are kept sorted; the first gap is fresh.
    for (const auto& [used, e] : entries_) {
        if (used < id) continue;
        if (used != id) break;
        ++id;
    }
    return id;
}

bool NotificationSchedule::remove(int id) { return entries_.erase(id) > 0; }

std::vector<int> NotificationSchedule::ids() const {
    std::vector<int> out;
    for (const auto& [id, e] : entries_) out.push_back(id);
    return out;
}

const NotificationSchedule::Entry* NotificationSchedule::find(int id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<NotificationRequest> NotificationSchedule::takeDue(double now) {
    std::vector<Entry> due;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.due > now) {
            ++it;
            continue;
        }
        // The copy is taken before the due time moves on, so the sort below uses the time that was
        // reached; ties stay in id order.
        due.push_back(it->second);
        const double repeat = it->second.request.repeatSeconds;
        if (repeat > 0 && std::isfinite(repeat)) {
            // Skips all missed turns at once: due 100, repeat 60 and now 250 give floor(150 / 60)
            // + 1 = 3 steps, so the next due time is 280.
            double steps = std::floor((now - it->second.due) / repeat) + 1;
            it->second.due += steps * repeat;
            ++it;
        } else {
            it = entries_.erase(it);
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.due < b.due; });
    std::vector<NotificationRequest> out;
    for (auto& e : due) out.push_back(std::move(e.request));
    return out;
}

json NotificationSchedule::toJson() const {
    json list = json::array();
    for (const auto& [id, e] : entries_) {
        const NotificationRequest& s = e.request;
        list.push_back({{"id", s.id},
                        {"due", e.due},
                        {"repeatSeconds", s.repeatSeconds},
                        {"exact", s.exact},
                        {"title", s.title},
                        {"message", s.message},
                        {"ticker", s.ticker},
                        {"sound", s.sound},
                        {"vibrate", s.vibrate},
                        {"vibrationPatternMs", s.vibrationPatternMs},
                        {"lights", s.lights},
                        {"lightOnMs", s.lightOnMs},
                        {"lightOffMs", s.lightOffMs},
                        {"lightColour", colourJson(s.lightColour)},
                        {"smallIcon", s.smallIcon},
                        {"smallIconColour", colourJson(s.smallIconColour)},
                        {"largeIcon", s.largeIcon}});
    }
    return list;
}

// Merges into the entries already held, and a repeated id overwrites the earlier one. Only id and
// due are required, but a present field of the wrong type throws and skips the whole entry, except
// a bad colour, which falls back to its default. A list that is not an array adds nothing and
// returns 0.
int NotificationSchedule::fromJson(const json& list) {
    int skipped = 0;
    if (!list.is_array()) return 0;
    for (const auto& j : list) {
        try {
            NotificationRequest s;
            s.id = j.at("id").get<int>();
            double due = j.at("due").get<double>();
            s.repeatSeconds = j.value("repeatSeconds", 0.0);
            s.exact = j.value("exact", true);
            s.title = j.value("title", "");
            s.message = j.value("message", "");
            s.ticker = j.value("ticker", "");
            s.sound = j.value("sound", true);
            s.vibrate = j.value("vibrate", true);
            s.vibrationPatternMs = j.value("vibrationPatternMs", std::vector<int>{});
            s.lights = j.value("lights", true);
            s.lightOnMs = j.value("lightOnMs", 0);
            s.lightOffMs = j.value("lightOffMs", 0);
            if (j.contains("lightColour")) readColour(j["lightColour"], s.lightColour);
            s.smallIcon = j.value("smallIcon", "");
            if (j.contains("smallIconColour")) readColour(j["smallIconColour"], s.smallIconColour);
            s.largeIcon = j.value("largeIcon", "");
            if (!std::isfinite(due)) throw std::runtime_error("due time");
            entries_[s.id] = Entry{s, due};
        } catch (const std::exception&) {
            ++skipped;
        }
    }
    return skipped;
}

NotificationRequest NotificationSchedule::simple(double delaySeconds, const std::string& title, const std::string& message,
                                              NotificationColour smallIconColour, const std::string& smallIcon, bool silent) {
    // The id stays 0 here; the caller has to set a real one before add(), or simple notifications
    // would replace one another.
    NotificationRequest s;
    s.delaySeconds = delaySeconds;
    s.title = title;
    s.message = message;
    s.ticker = message;
    s.sound = !silent;
    s.smallIcon = smallIcon;
    s.smallIconColour = smallIconColour;
    s.largeIcon = "app_icon";
    return s;
}

} // namespace engine

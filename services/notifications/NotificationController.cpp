#include "services/notifications/NotificationController.hpp"

#include <algorithm>
#include <climits>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/services/Services.hpp"

namespace game {

NotificationController* NotificationController::ensure() {
    if (main) return main.get();
    engine::SceneObject* holder = engine::Engine::get().create("NotificationController");
    return holder->addComponent<NotificationController>();
}

void NotificationController::awake() {
    // A second controller (its scene entered again) would leave the first
    // one's records to two owners: it removes itself.
    if (main && main.get() != this) {
        engine::Engine::get().destroy(gameObject());
        return;
    }
    main = this;
    engine::Engine::get().dontDestroyOnLoad(gameObject());
}

void NotificationController::onDestroy() {
    if (main.rawUnchecked() == this) main.reset();
}

void NotificationController::DailyRewardNotification() {
    auto& notes = engine::Services::notifications();
    // A daily reminder scheduled before would repeat for ever beside the new
    // one: the one recorded, and one whose record is gone (the preferences
    // started afresh). The game schedules only this and the lives-full
    // reminder, so whatever else the service holds for it is such a one.
    const int heart = engine::Prefs::getInt(kHeartIdKey, 0);
    for (int held : notes.scheduledIds())
        if (held != heart) notes.cancel(held);
    const std::vector<int> taken = notes.scheduledIds();
    int id = 0;
    // 0 is what an absent id reads as (the lives-full key cancels it), so it
    // is never handed out.
    do {
        id = engine::Random::range(1, INT_MAX);
    } while (std::find(taken.begin(), taken.end(), id) != taken.end());

    engine::NotificationRequest r;
    r.id = id;
    r.delaySeconds = kDay;
    r.repeatSeconds = kDay;
    r.exact = false;
    r.title = kDailyTitle;
    r.message = kDailyText;
    r.ticker = kDailyText;
    r.sound = false;
    r.vibrate = false;
    r.vibrationPatternMs = {500, 500, 500, 500, 500, 500};
    r.lights = false;
    r.lightOnMs = 1000;
    r.lightOffMs = 1000;
    r.lightColour = {1, 0, 1, 1};
    r.smallIcon = "icon_message";
    r.smallIconColour = {0, 0.5f, 0, 1};
    r.largeIcon = "app_icon";
    const int used = notes.schedule(r);
    engine::Prefs::setInt(kDailyIdKey, used);
    engine::Prefs::setInt(kHasDailyKey, 1);
}

void NotificationController::CancelDailyReward() {
    if (engine::Prefs::getInt(kHasDailyKey, 0) != 1) return;
    engine::Prefs::setInt(kHasDailyKey, 0);
    engine::Services::notifications().cancel(engine::Prefs::getInt(kDailyIdKey, 0));
}

bool NotificationController::dailyReminderScheduled() const {
    if (engine::Prefs::getInt(kHasDailyKey, 0) != 1) return false;
    const std::vector<int> held = engine::Services::notifications().scheduledIds();
    return std::find(held.begin(), held.end(), engine::Prefs::getInt(kDailyIdKey, 0)) != held.end();
}

void NotificationController::HeartFullNotification(long long second) {
    auto& notes = engine::Services::notifications();
    notes.cancel(engine::Prefs::getInt(kHeartIdKey, 0));
    engine::Log::info("second = " + std::to_string(second));
    const int id = notes.scheduleSimple(double(second), kHeartTitle, kHeartText, {0, 0.6f, 1, 1}, "icon_heart", false);
    engine::Prefs::setInt(kHeartIdKey, id);
}

void NotificationController::CancelHeart() { engine::Services::notifications().cancel(engine::Prefs::getInt(kHeartIdKey, 0)); }

void NotificationController::CancelAll() { engine::Services::notifications().cancelAll(); }

} // namespace game

#include "services/notifications/NotificationController.hpp"

#include "platform/core/Engine.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/services/Services.hpp"

namespace game {

void NotificationController::awake() {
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

void NotificationController::HeartFullNitificotion(long long delaySeconds) {
    auto& notes = engine::Services::notifications();
    if (engine::Prefs::hasKey(heartIdKey)) notes.cancel(engine::Prefs::getInt(heartIdKey));
    const int id = notes.scheduleSimple(double(delaySeconds), heartTitle, heartText, {1, 0.3f, 0.4f, 1}, "heart", false);
    engine::Prefs::setInt(heartIdKey, id);
}

} // namespace game

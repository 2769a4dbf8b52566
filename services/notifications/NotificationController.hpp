#pragma once
// The game's local notifications (one per process, NotificationController::main).
//
// The part the level uses: the lives-full reminder "Heart". A new reminder
// replaces the one scheduled before it (its id is kept under "HeartNotisId").
#include <string>

#include "platform/core/Component.hpp"

namespace game {

class NotificationController : public engine::Component {
public:
    static inline engine::Ref<NotificationController> main;
    static constexpr const char* heartIdKey = "HeartNotisId";
    static constexpr const char* heartTitle = "Heart";
    static constexpr const char* heartText = "Your hearts are full again. Come back and play!";

    void awake() override;
    void onDestroy() override;

    // Schedules the reminder `delaySeconds` from now.
    void HeartFullNitificotion(long long delaySeconds);
};

} // namespace game

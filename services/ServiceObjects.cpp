#include "services/ServiceObjects.hpp"

#include "services/ads/MobileAdsManager.hpp"
#include "services/notifications/NotificationController.hpp"

namespace game {

void startServiceObjects() {
    NotificationController::ensure();
    MobileAdsManager::ensure();
}

} // namespace game

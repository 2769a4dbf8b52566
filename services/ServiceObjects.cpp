#include "services/ServiceObjects.hpp"

#include "services/ads/MobileAdsManager.hpp"
#include "services/notifications/NotificationController.hpp"
#include "services/promo/AdsTest.hpp"
#include "services/social/FacebookMainWrapper.hpp"
#include "services/social/GuiManager.hpp"

namespace game {

void startServiceObjects() {
    NotificationController::ensure();
    MobileAdsManager::ensure();
    FacebookMainWrapper::ensure();
    // The social developer console only behind its developer setting.
    GuiManager::ensure();
    // The promotion tester's panel likewise.
    promo::AdsTest::ensure();
}

} // namespace game

#pragma once
// The menu's and the map's calls into the ads hub and the reminders; each
// does nothing when the service object is not there (tests, tools).
#include "platform/io/Prefs.hpp"
#include "services/ads/MobileAdsManager.hpp"
#include "services/notifications/NotificationController.hpp"

namespace game::front {

inline void showBottomBanner() {
    if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) ads->ShowBannerAds(BannerAnchor::LowerCenter);
}

inline void hideBanners() {
    if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) ads->HideBannerAds();
}

// One ad, with no scene to load after it.
inline void offerInterstitial() {
    if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) ads->ShowInterstitialAds("");
}

// The daily reminder, when the player wants it and none is scheduled.
inline void scheduleDailyReminderIfWanted() {
    NotificationController* n = NotificationController::main.get();
    if (!n) return;
    if (engine::Prefs::getInt("notificationIsClicked", 1) == 1 && engine::Prefs::getInt(NotificationController::kHasDailyKey, 0) == 0)
        n->DailyRewardNotification();
}

inline void cancelLivesFullReminder() {
    if (NotificationController* n = NotificationController::main.get()) n->CancelHeart();
}

} // namespace game::front

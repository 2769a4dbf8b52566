#pragma once
// The menu's and the map's calls into the ads hub and the reminders; each
// does nothing when the service object is not there (tests, tools).
#include "platform/input/Input.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/services/DesktopAdStage.hpp"
#include "platform/services/Services.hpp"
#include "services/ads/MobileAdsManager.hpp"
#include "services/notifications/NotificationController.hpp"

namespace game::front {

// Back pressed in this frame, for the menu and the map: not while an ad
// covers the screen (on a phone the ad takes the key, the game under it
// does not).
inline bool backPressed() {
    if (!engine::Input::getKeyDown(engine::Key::Escape)) return false;
    const engine::DesktopAdStage* stage = engine::Services::adStage();
    return !(stage && stage->busy());
}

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

// Whether the player wants the daily reminder: yes until the daily reward's
// switch says otherwise (the menu schedules it on the first day, and the
// switch shows it so).
inline constexpr const char* kDailyReminderKey = "notificationIsClicked";
inline bool dailyReminderWanted() { return engine::Prefs::getInt(kDailyReminderKey, 1) == 1; }

// The daily reminder, when the player wants it and none is scheduled (also
// when the one recorded is no longer held by the notification service).
inline void scheduleDailyReminderIfWanted() {
    NotificationController* n = NotificationController::main.get();
    if (!n) return;
    if (dailyReminderWanted() && !n->dailyReminderScheduled()) n->DailyRewardNotification();
}

inline void cancelLivesFullReminder() {
    if (NotificationController* n = NotificationController::main.get()) n->CancelHeart();
}

} // namespace game::front

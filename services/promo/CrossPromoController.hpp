#pragma once
// The cross-promotion window: a large picture of another app with two
// buttons that open its store page, shown by the menu once a process on
// launches after the first.
//
// One controller lives for the whole process on an object that survives
// scene loads (a copy made by a later scene destroys itself without touching
// the live one). At creation it applies the time rule (`hours` since the last
// show), loads the promotion list (cached as "adsFull.json", downloaded when
// missing and looked for anew once a day), picks the entry to promote by the
// rotating "AdsFullIndex" and makes sure its picture is on disk (AdLoaded).
// Each show advances the rotation. Dates are stored in the invariant form of
// DateText; a stored value that cannot be read counts as long ago, so the
// next run looks again instead of never.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "services/promo/PromoCache.hpp"
#include "services/promo/PromoFeed.hpp"

namespace game::promo {

class CrossPromoController : public engine::Component {
public:
    static inline engine::Ref<CrossPromoController> Instance;
    static constexpr const char* KEY_VERSION = "Version";
    static constexpr const char* KEY_APP_PREFIX = "games";
    static constexpr const char* KEY_APP_TITLE = "name";
    static constexpr const char* KEY_IMAGE_URL = "icon";
    static constexpr const char* KEY_ID = "pkg";
    static constexpr const char* kFirstShowKey = "FirstShowCross";
    static constexpr const char* kLastShowKey = "AdsLastShowed";
    static constexpr const char* kIndexKey = "AdsFullIndex";
    static constexpr const char* kDayKey = "UpdateAdsFullDay";

    static inline std::string _curPromoSpriteUrl;
    static inline std::string _curPromoPkg;
    std::optional<PromoFeed> _currentDesc;
    static inline bool _updatesChecked = false;
    int hours = 0;             // the least number of hours between two shows
    std::string DescriptorUrl; // the list's address
    std::string imageHost;     // pictures: imageHost + "/image/" + icon
    bool LogOn = true;
    engine::Ref<engine::SceneObject> PromoWindow, PromoButton, debugText, PlayBtn, OkBtn, PromoImage;
    static inline bool AdLoaded = false;
    int startImageTag = 0;
    bool forceReplace = false;

    CrossPromoController();
    void awake() override;
    void onDestroy() override;

    void ShowPromoWindow(int hour);
    void HidePromoWindow();
    bool IsPromoWindowShow() const;
    void UpdatePromoSprite();
    static bool CrossPromoLoaded() { return AdLoaded; }
    bool CanShowAds(int hour);
    void checkForUpdates();
    void loadConfig();
    static std::optional<PromoFeed> ParseResponse(const std::string& json);
    std::function<void()> getBtnAction(const std::string& id);
    float TimeTicksToSeconds(int64_t ticks);
    void CrossDebug(const std::string& text);

    static const PromoCache& cache();
    static void resetStatics();

private:
    engine::Routine DownloadJsonDescriptor();
    engine::Routine HandleResponse(std::string json);
    engine::Routine updateUI(bool forceReplace);
    engine::Routine CheckAndLoadImage();
    engine::Routine downloadImage(std::string name, std::shared_ptr<bool> stored);
    // The day's look for a newer list; true when a download was started.
    bool dailyCheck();
    void showPromoButton();
};

// Seconds as the progress lines write them (the shortest text that reads back).
std::string secondsText(float seconds);

} // namespace game::promo

#pragma once
// The more-apps page: lists other apps with their icons and opens an app's
// store page when its item is tapped.
//
// The list is downloaded from configFileUrl and kept in the cache
// ("adsMore.json") with one icon file per entry; a newer list is looked for
// once a process, unless a list was stored on this day of the year
// ("UpdateAdsMoreTime"). Until a downloaded list is there the page shows its
// ItemLoader's items. Every entry and download is checked (PromoFeed,
// PromoDownload); a cache that cannot be read, or whose stored day is gone,
// is fetched again instead of being kept for good.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "services/promo/PromoCache.hpp"
#include "services/promo/PromoFeed.hpp"

namespace game::promo {

class MoreAppsScrollController;

class MoreAppsHandler : public engine::Component {
public:
    static inline engine::Ref<MoreAppsHandler> Instance;
    static constexpr const char* KEY_VERSION = promo::KEY_VERSION;
    static constexpr const char* KEY_APPLIST = promo::KEY_APPLIST;
    static constexpr const char* kDayKey = "UpdateAdsMoreTime";

    bool logOn = true;
    engine::Ref<engine::SceneObject> _moreAppsBtn;    // hidden until the page holds an item
    engine::Ref<engine::SceneObject> _moreAppsPanel;  // the page
    engine::Ref<engine::SceneObject> _moreAppsPanel1; // a second panel shown with it, optional
    std::string configFileUrl;                        // the list's address
    std::string imageHost;                            // icons: imageHost + "/image/" + icon
    std::optional<PromoFeed> _currentDesc;
    static inline bool _updatesChecked = false;
    std::string link; // the last store link opened

    MoreAppsHandler();
    void awake() override;
    void start() override;
    void onDestroy() override;

    void ShowMoreApp();
    void HideMoreApp();
    void checkForUpdates();
    void loadConfig();
    static std::optional<PromoFeed> parseResponse(const std::string& json);
    std::function<void()> getBtnAction(const std::string& id);

    static const PromoCache& cache();
    static void resetStatics() { _updatesChecked = false; }

private:
    engine::Routine DownloadJsonDescriptor();
    engine::Routine updateMoreAppsPage(std::string responseJson);
    engine::Routine updateUI(bool forceReplace);
    engine::Routine downloadImage(int index, std::shared_ptr<bool> stored);
    void addStaticItems();
    void log(const std::string& text) const;
    MoreAppsScrollController* list() const;
};

} // namespace game::promo

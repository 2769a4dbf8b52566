/*
 * Fills the more-apps page, first with the items shipped in ItemLoader and then with those of a
 * stored or downloaded list. start() adds the shipped items, reads the stored list and passes it
 * to updateUI(), or asks for a download when there is none to use. A download runs through
 * updateMoreAppsPage(), which stores the list and calls updateUI() again. The page is a
 * MoreAppsScrollController on the same object, and _updatesChecked limits the looks begun by
 * updateUI() to one per process.
 */
#include "services/promo/MoreAppsHandler.hpp"

#include "platform/core/Clock.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/io/AppFiles.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/services/Services.hpp"
#include "platform/services/UrlPolicy.hpp"
#include "services/promo/ItemLoader.hpp"
#include "services/promo/MoreAppsScrollController.hpp"
#include "services/promo/PromoDownload.hpp"

namespace game::promo {

namespace {
// Compared for equality only, so the step from the last day of a year to the first still counts as
// another day.
int today() { return engine::Clock::localNow().dayOfYear; }
} // namespace

MoreAppsHandler::MoreAppsHandler() {
    registerMethod("ShowMoreApp", [this] { ShowMoreApp(); });
    registerMethod("HideMoreApp", [this] { HideMoreApp(); });
}

const PromoCache& MoreAppsHandler::cache() {
    // The page shows its icons 80 units wide: room for a window three times the reference size.
    static const PromoCache c("adsMore.json", "more-icons", ".png", 256);
    return c;
}

void MoreAppsHandler::awake() { Instance = this; }

void MoreAppsHandler::onDestroy() {
    // Only the handler that Instance points at may clear it; an older one destroyed after a newer
    // one awoke leaves the reference alone.
    if (Instance.rawUnchecked() == this) Instance.reset();
}

void MoreAppsHandler::log(const std::string& text) const {
    if (logOn) engine::Log::info(text);
}

MoreAppsScrollController* MoreAppsHandler::list() const { return gameObject()->getComponent<MoreAppsScrollController>(); }

void MoreAppsHandler::start() {
    // The button stays hidden until the page has at least one item, from either source, so it does
    // not open an empty page.
    if (_moreAppsBtn) _moreAppsBtn->setActive(false);
    // Comes before any list work, so the page has content while downloads run or when they fail.
    addStaticItems();
    if (cache().listExists()) {
        loadConfig();
        if (_currentDesc) {
            startRoutine(updateUI(false));
        } else {
            engine::Log::error("MoreAppsPage: desciptor is NULL");
            // A stored list that cannot be read is fetched again rather than kept for good.
            checkForUpdates();
        }
    } else {
        checkForUpdates();
    }
    if (auto path = engine::AppFiles::resolve(cache().listName())) log("MoreAppsPage: data path: " + path->string());
}

void MoreAppsHandler::addStaticItems() {
    auto* loader = gameObject()->getComponent<ItemLoader>();
    MoreAppsScrollController* page = list();
    // Without both components there is nothing to copy or nowhere to put it; the loader is then
    // left in place.
    if (!loader || !page) return;
    for (const ItemLoader::ItemElement& e : loader->AndroidApps)
        page->AddItem({engine::Graphics::get().sprites().get(e.iconSet, e.iconName), e.AppName, getBtnAction(e.AppId)});
    if (page->ItemCount() > 0 && _moreAppsBtn) _moreAppsBtn->setActive(true);
    // Its items have been handed to the page by now, so the loader is no longer needed.
    engine::Engine::get().destroy(loader, 0.1f);
}

void MoreAppsHandler::ShowMoreApp() {
    if (_moreAppsPanel) _moreAppsPanel->setActive(true);
    if (_moreAppsPanel1) _moreAppsPanel1->setActive(true);
}

void MoreAppsHandler::HideMoreApp() {
    if (_moreAppsPanel) _moreAppsPanel->setActive(false);
    if (_moreAppsPanel1) _moreAppsPanel1->setActive(false);
}

void MoreAppsHandler::checkForUpdates() {
    // Set even when no address follows, so updateUI() does not come back here later in the
    // process.
    _updatesChecked = true;
    // No list address is set (the shipped settings hold a placeholder): the page keeps the games
    // shipped with this one, and nothing is requested or reported as failing.
    if (configFileUrl.empty()) {
        log("MoreAppsPage: no list address is set");
        return;
    }
    startRoutine(DownloadJsonDescriptor());
}

void MoreAppsHandler::loadConfig() {
    auto text = cache().readList();
    // Unreadable and unparsable lists both end as an empty _currentDesc. This method starts
    // nothing itself; start() chooses between filling the page and downloading.
    _currentDesc = text ? parseResponse(*text) : std::nullopt;
    if (!_currentDesc) cache().logUnreadableList();
}

std::optional<PromoFeed> MoreAppsHandler::parseResponse(const std::string& json) {
    std::string error;
    std::vector<std::string> skipped;
    auto feed = parseFeed(json, error, &skipped);
    if (!feed) {
        engine::Log::error("MoreAppsPage: Json parse error" + error);
        return std::nullopt;
    }
    for (const std::string& why : skipped) engine::Log::warning("MoreAppsPage: entry left out: " + why);
    return feed;
}

std::function<void()> MoreAppsHandler::getBtnAction(const std::string& id) {
    // Items on the page keep this action, possibly longer than the handler lives. The checked
    // reference guards the write to link, while the store page opens either way because id is a
    // copy.
    engine::Ref<MoreAppsHandler> self(this);
    return [self, id] {
        // The store link is checked where it is opened; a bad id opens nothing.
        const std::string url = engine::UrlPolicy::kStorePrefix + id;
        if (MoreAppsHandler* h = self.get()) h->link = url;
        engine::Services::store().openUrl(url);
    };
}

engine::Routine MoreAppsHandler::DownloadJsonDescriptor() {
    // Shared with the download routine, which fills it while this one is suspended.
    auto result = std::make_shared<DownloadResult>();
    engine::RoutineHandle download = startRoutine(downloadText(configFileUrl, result));
    co_await download;
    if (!result->ok) {
        engine::Log::error(result->error);
        co_return;
    }
    log("MoreAppsPage: Descriptor downloaded");
    engine::RoutineHandle handling = startRoutine(updateMoreAppsPage(result->text));
    co_await handling;
}

// Taken by value so that the text lives in the coroutine's own frame across the wait below.
engine::Routine MoreAppsHandler::updateMoreAppsPage(std::string json) {
    auto feed = parseResponse(json);
    if (!feed) {
        engine::Log::error("MoreAppsPage: Error parsing downloaded descriptor file");
        co_return;
    }
    bool forceReplace = false;
    if (cache().listExists()) {
        // Any different version replaces the list, a lower one too: with 5 in use, only another 5
        // is dropped and 4 is taken. When the stored list could not be read, _currentDesc is empty
        // and the download is used whatever its version.
        if (_currentDesc && feed->Version == _currentDesc->Version) {
            log("MoreAppsPage: Downloaded version is not new.");
            co_return;
        }
        forceReplace = true;
    } else {
        log("MoreAppsPage: First time file load");
    }
    // The day is only stored with a list that really was stored.
    if (cache().writeList(json))
        engine::Prefs::setInt(kDayKey, today());
    else
        engine::Log::error("MoreAppsPage: the list could not be stored");
    // The new list fills the page in this process even when it could not be stored.
    _currentDesc = std::move(feed);
    engine::RoutineHandle filling = startRoutine(updateUI(forceReplace));
    co_await filling;
}

engine::Routine MoreAppsHandler::updateUI(bool forceReplace) {
    if (!_currentDesc) {
        engine::Log::error("MoreAppsPage: desciptor is NULL");
        co_return;
    }
    // A copy, because the loop is suspended during each icon download and _currentDesc may be
    // replaced meanwhile; the loop's item reference must stay valid.
    const PromoFeed desc = *_currentDesc;
    {
        // The cache holds the pictures of the list's entries and nothing
        // more: icons of apps the list no longer holds go with it.
        std::vector<std::string> keep;
        for (const AppItem& item : desc.Items) keep.push_back(item.IconUrl);
        cache().removePicturesExcept(keep);
    }
    // The old items stay until the first new icon is ready. If the first of 3 entries fails, the
    // page is cleared at the second and ends with two items; if all fail, it keeps what it had.
    bool cleared = false;
    for (int i = 0; i < desc.AppsCount; ++i) {
        const AppItem& item = desc.Items[size_t(i)];
        // A replacing list skips the cache, since it may bring a new icon under a name already
        // stored.
        engine::SpritePtr icon = forceReplace ? nullptr : cache().sprite(item.IconUrl);
        if (!icon) {
            auto stored = std::make_shared<bool>(false);
            engine::RoutineHandle iconDownload = startRoutine(downloadImage(i, stored));
            co_await iconDownload;
            // The icon is read back from the cache after the download, so a picture that was
            // stored but gives no sprite also counts as failed, and its entry is left out.
            icon = *stored ? cache().sprite(item.IconUrl) : nullptr;
            if (!icon) {
                engine::Log::error("MoreAppsPage: Failded to load image");
                continue;
            }
        }
        // Looked up again for each entry because the component may have gone while a download was
        // awaited.
        MoreAppsScrollController* page = list();
        if (!page) co_return;
        if (!cleared) {
            page->ClearList();
            cleared = true;
        }
        page->AddItem({icon, item.AppTitle, getBtnAction(item.Id)});
    }
    if (MoreAppsScrollController* page = list(); page && page->ItemCount() > 0 && _moreAppsBtn)
        _moreAppsBtn->setActive(true);
    // Ends the chain: a run that came from a download finds _updatesChecked set by
    // checkForUpdates() and does not ask for another list.
    if (forceReplace || _updatesChecked) co_return;
    // Absent (the preferences were reset) or not today: look for a newer list.
    if (engine::Prefs::getInt(kDayKey, 0) != today())
        checkForUpdates();
    else
        _updatesChecked = true;
}

engine::Routine MoreAppsHandler::downloadImage(int index, std::shared_ptr<bool> stored) {
    // The entry is looked up in the current list, which may have become shorter since the caller
    // chose the index. Leaving early keeps *stored false, and the caller then skips the entry.
    if (!_currentDesc || index < 0 || index >= int(_currentDesc->Items.size())) co_return;
    // Copied because the icon name is needed again after the wait, when _currentDesc may hold
    // another list.
    const AppItem item = _currentDesc->Items[size_t(index)];
    auto result = std::make_shared<DownloadResult>();
    engine::RoutineHandle download = startRoutine(downloadPicture(pictureUrl(imageHost, item.IconUrl), result, cache().preparesStored()));
    co_await download;
    if (!result->ok) {
        engine::Log::info(result->error);
        co_return;
    }
    *stored = cache().writePicture(item.IconUrl, result->prepared);
}

} // namespace game::promo

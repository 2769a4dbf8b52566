/*
 * Prepares one promoted app's picture ahead of time and shows it in a window on request. awake()
 * applies the time rule, then either reads the stored list or downloads one; both ways lead
 * through updateUI(), which picks the entry, to CheckAndLoadImage(), which sets AdLoaded once the
 * picture is stored. ShowPromoWindow() depends on that flag and on the static picture name and
 * package chosen by updateUI(). The flags _updatesChecked and forceReplace keep the daily look for
 * a newer list from starting itself again.
 */
#include "services/promo/CrossPromoController.hpp"

#include <charconv>

#include "platform/core/Clock.hpp"
#include "platform/core/DateText.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/services/Services.hpp"
#include "platform/services/UrlPolicy.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UISprite.hpp"
#include "services/promo/PromoDownload.hpp"

namespace game::promo {

namespace {

// The whole text must be one decimal number that fits 64 bits: "12x", " 12" and an empty text all
// give nullopt, which CanShowAds() takes as long ago.
std::optional<int64_t> parseTicks(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
    return value;
}

engine::Button* buttonOf(const engine::Ref<engine::SceneObject>& o) { return o ? o->getComponent<engine::Button>() : nullptr; }

} // namespace

std::string secondsText(float seconds) {
    char text[32];
    // to_chars writes no terminating zero, so the string is built from the range up to p.
    auto [p, ec] = std::to_chars(text, text + sizeof text, seconds);
    return ec == std::errc() ? std::string(text, p) : std::string("0");
}

CrossPromoController::CrossPromoController() {
    registerMethod("HidePromoWindow", [this] { HidePromoWindow(); });
    registerMethod("ShowPromoWindow", [this](const std::any& a) {
        // The pointer form of any_cast gives null instead of throwing when the argument is not
        // exactly an int; the hour is then 0.
        const int* hour = std::any_cast<int>(&a);
        ShowPromoWindow(hour ? *hour : 0);
    });
}

const PromoCache& CrossPromoController::cache() {
    // The window shows its picture 380 units wide: room for a window twice the reference size.
    static const PromoCache c("adsFull.json", "cross-pictures", "", 800);
    return c;
}

// Clears what outlives a controller object, apart from Instance, which onDestroy() resets.
void CrossPromoController::resetStatics() {
    _curPromoSpriteUrl.clear();
    _curPromoPkg.clear();
    _updatesChecked = false;
    AdLoaded = false;
}

void CrossPromoController::CrossDebug(const std::string& text) {
    if (LogOn) engine::Log::info(text);
    if (debugText)
        if (auto* label = debugText->getComponent<engine::Label>()) label->setText(text);
}

void CrossPromoController::awake() {
    // A second copy leaves the live controller as it is: its picture stays ready.
    if (Instance && Instance.get() != this) {
        engine::Engine::get().destroy(gameObject());
        return;
    }
    // The flag is static, so a value left by an earlier controller has to be dropped before this
    // one has a picture of its own.
    AdLoaded = false;
    Instance = this;
    engine::Engine::get().dontDestroyOnLoad(gameObject());
    // A refusal here starts neither a list nor a picture load, so AdLoaded stays false and
    // ShowPromoWindow() turns requests away.
    if (!CanShowAds(hours)) {
        CrossDebug("----------------No show time---------------");
        return;
    }
    if (cache().listExists()) {
        CrossDebug("----already have adsFull.json---");
        loadConfig();
        if (!_currentDesc) checkForUpdates(); // a stored list that cannot be read is fetched again
    } else {
        checkForUpdates();
    }
}

void CrossPromoController::onDestroy() {
    // A duplicate destroyed by awake() was never stored in Instance; the comparison keeps its end
    // from clearing the reference to the live controller.
    if (Instance.rawUnchecked() == this) Instance.reset();
}

bool CrossPromoController::CanShowAds(int hour) {
    // Until ShowPromoWindow() has recorded a first show there is no time to measure from, whatever
    // the hour.
    if (engine::Prefs::getInt(kFirstShowKey, 0) == 0) return true;
    auto last = parseTicks(engine::Prefs::getString(kLastShowKey, "0"));
    if (!last) {
        CrossDebug("CrossPromo: the time of the last show cannot be read; it counts as long ago");
        return true;
    }
    // The difference is taken in whole ticks and only then narrowed to float; converting both tick
    // counts first could lose small differences between them.
    float elapsed = float(engine::localTicksNow() - *last) / float(engine::kTicksPerSecond);
    CrossDebug("tickeScend = " + secondsText(elapsed));
    // A clock set back gives a negative time, which counts as no time passed. With hour = 2 the
    // show then waits until 7200 s have passed since the stored time; with hour = 0 it is still
    // allowed.
    if (elapsed < 0) elapsed = 0;
    return elapsed >= float(hour) * 3600.f;
}

float CrossPromoController::TimeTicksToSeconds(int64_t ticks) {
    const float seconds = float(ticks) / float(engine::kTicksPerSecond);
    CrossDebug("tickeScend = " + secondsText(seconds));
    return seconds > 0 ? seconds : 0;
}

void CrossPromoController::checkForUpdates() {
    CrossDebug("----checkForUpdates----");
    // Set before the address is tested, so a run without an address also counts as this process's
    // look and updateUI() does not ask again.
    _updatesChecked = true;
    // No list address is set: there is nothing to promote, and nothing is requested.
    if (DescriptorUrl.empty()) {
        CrossDebug("no list address is set");
        return;
    }
    startRoutine(DownloadJsonDescriptor());
}

void CrossPromoController::loadConfig() {
    auto text = cache().readList();
    // A list that cannot be read and one that cannot be parsed both leave _currentDesc empty;
    // awake() tests for that to fetch a new list.
    _currentDesc = text ? ParseResponse(*text) : std::nullopt;
    if (!_currentDesc) cache().logUnreadableList();
    startRoutine(updateUI(false));
}

std::optional<PromoFeed> CrossPromoController::ParseResponse(const std::string& json) {
    std::string error;
    std::vector<std::string> skipped;
    auto feed = parseFeed(json, error, &skipped);
    if (!feed) engine::Log::warning("CrossPromo: the list cannot be read: " + error);
    // An entry that was left out is only reported; the rest of the feed stays in use.
    for (const std::string& why : skipped) engine::Log::warning("CrossPromo: entry left out: " + why);
    return feed;
}

std::function<void()> CrossPromoController::getBtnAction(const std::string& id) {
    // The id is captured by value, so the button keeps opening the app it was set up for even
    // after _curPromoPkg has moved on, and the action needs no live controller.
    return [id] { engine::Services::store().openUrl(engine::UrlPolicy::kStorePrefix + id); };
}

void CrossPromoController::showPromoButton() {
    if (PromoButton) PromoButton->setActive(true);
}

void CrossPromoController::HidePromoWindow() {
    if (PromoWindow) PromoWindow->setActive(false);
}

bool CrossPromoController::IsPromoWindowShow() const { return PromoWindow && PromoWindow->activeSelf(); }

void CrossPromoController::UpdatePromoSprite() {
    // AdLoaded drops first so that the window cannot open while updateUI() moves to the entry at
    // the stored index, which the last show advanced.
    AdLoaded = false;
    if (PromoButton) PromoButton->setActive(false);
    startRoutine(updateUI(false));
}

engine::Routine CrossPromoController::DownloadJsonDescriptor() {
    CrossDebug("----------------DownloadJsonDescriptor---------");
    // The result is shared with the download routine, so it stays valid for whichever of the two
    // routines ends last.
    auto result = std::make_shared<DownloadResult>();
    engine::RoutineHandle download = startRoutine(downloadText(DescriptorUrl, result));
    co_await download;
    if (!result->ok) {
        engine::Log::info(result->error);
        co_return;
    }
    engine::RoutineHandle handling = startRoutine(HandleResponse(result->text));
    co_await handling;
}

// The text is taken by value because a coroutine keeps its parameters in its own frame; a
// reference could dangle once the routine is suspended.
engine::Routine CrossPromoController::HandleResponse(std::string json) {
    auto feed = ParseResponse(json);
    if (!feed) co_return;
    // Must be read before writeList() below, after which a list exists in either case.
    const bool first = !cache().listExists();
    // With version 5 in use, a downloaded 5 or 4 is dropped and 6 goes on. If the stored list
    // could not be read there is no version to compare with, and any readable list replaces it.
    if (!first && _currentDesc && feed->Version <= _currentDesc->Version) {
        CrossDebug("CrossPromo: Downloaded version is not new.");
        showPromoButton();
        co_return;
    }
    if (first) {
        CrossDebug("CrossPromo: First time file load");
    } else {
        // A newer list (or one replacing a stored list that could not be read).
        CrossDebug("新下载的json以更新");
        // A newer list may reuse a picture name for a new picture. With the old file left in
        // place, CheckAndLoadImage() would find it and not download.
        if (_currentDesc)
            for (const AppItem& item : _currentDesc->Items) cache().removePicture(item.IconUrl);
    }
    // The day is stored only with a list that really was stored.
    if (!cache().writeList(json)) {
        engine::Log::warning("CrossPromo: the list could not be stored");
        co_return;
    }
    engine::Prefs::setString(kDayKey, engine::invariantDateTimeText(engine::midnight(engine::Clock::localNow())));
    _currentDesc = std::move(feed);
    // A replacement passes true, which skips the daily check. A first list passes false, but
    // _updatesChecked is already set on the way here through checkForUpdates(), so no second
    // download starts.
    engine::RoutineHandle loading = startRoutine(updateUI(!first));
    co_await loading;
}

engine::Routine CrossPromoController::updateUI(bool replace) {
    CrossDebug("**************updateUI*****************");
    if (!_currentDesc) {
        engine::Log::warning("CrossPromo: desciptor is NULL");
        co_return;
    }
    {
        // The cache holds the pictures of the list's entries and nothing more.
        std::vector<std::string> keep;
        for (const AppItem& item : _currentDesc->Items) keep.push_back(item.IconUrl);
        // Runs before the test for an empty list, so a list without entries also empties the
        // picture cache.
        cache().removePicturesExcept(keep);
    }
    const int count = _currentDesc->AppsCount;
    forceReplace = replace;
    if (count <= 0) {
        // Nothing to promote; the day's look for a newer list still runs.
        CrossDebug("CrossPromo: the list is empty");
        if (!forceReplace && !_updatesChecked) dailyCheck();
        co_return;
    }
    // Runs with entries count: one load per entry at most in a process.
    ++startImageTag;
    int i = engine::Prefs::getInt(kIndexKey, 0);
    // The index was stored against an earlier list, which may have been longer: 4 with a list of 3
    // entries starts again at 0. The access below relies on AppsCount not exceeding the size of
    // Items.
    if (i < 0 || i >= count) i = 0;
    _curPromoSpriteUrl = _currentDesc->Items[size_t(i)].IconUrl;
    _curPromoPkg = _currentDesc->Items[size_t(i)].Id;
    // With 3 entries the first three runs load a picture and the fourth stops here, without
    // touching AdLoaded or the button.
    if (startImageTag > count) {
        CrossDebug("全部安装");
        co_return;
    }
    engine::RoutineHandle loading = startRoutine(CheckAndLoadImage());
    co_await loading;
}

engine::Routine CrossPromoController::CheckAndLoadImage() {
    // A copy, because _curPromoSpriteUrl is shared and another updateUI() may change it while the
    // download is awaited.
    const std::string name = _curPromoSpriteUrl;
    if (cache().loadPicture(name)) {
        CrossDebug(" ======= " + name + "       Exists");
        AdLoaded = true;
    } else {
        CrossDebug("downloadImage = " + name);
        auto stored = std::make_shared<bool>(false);
        engine::RoutineHandle download = startRoutine(downloadImage(name, stored));
        co_await download;
        CrossDebug("图片下载结束");
        if (*stored) {
            CrossDebug("图片下载成功");
            AdLoaded = true;
        } else {
            engine::Log::warning("CrossPromo: Failded to load image");
        }
    }
    // The picture of the list at hand is prepared before a newer list is asked for. If
    // dailyCheck() starts a download, showing the button is left to the routines that handle its
    // answer.
    if (!forceReplace && !_updatesChecked) {
        dailyCheck();
        co_return;
    }
    showPromoButton();
}

bool CrossPromoController::dailyCheck() {
    // Absent (the preferences were reset while the list stayed) or unreadable
    // counts as long ago, so the list is looked for again.
    auto stored = engine::parseStoredDateTime(engine::Prefs::getString(kDayKey, ""));
    const engine::DateTime today = engine::midnight(engine::Clock::localNow());
    // Both sides are midnights, so a list stored late yesterday is due at five past midnight,
    // while one stored today is not. A stored day that lies ahead, after the clock was set back,
    // is not due either.
    if (!stored || engine::serialSeconds(*stored) < engine::serialSeconds(today)) {
        checkForUpdates();
        return true;
    }
    showPromoButton();
    _updatesChecked = true;
    return false;
}

engine::Routine CrossPromoController::downloadImage(std::string name, std::shared_ptr<bool> stored) {
    CrossDebug("    start         downloadImage   ");
    auto result = std::make_shared<DownloadResult>();
    // The picture is prepared during the download in the form the cache stores, and writePicture()
    // then receives result->prepared. On a failed download *stored keeps the caller's false.
    engine::RoutineHandle download = startRoutine(downloadPicture(pictureUrl(imageHost, name), result, cache().preparesStored()));
    co_await download;
    if (!result->ok) {
        CrossDebug(result->error);
        co_return;
    }
    CrossDebug("             downloadImage    success ");
    *stored = cache().writePicture(name, result->prepared);
}

// The hour is not used here: the time rule was applied in awake(), and AdLoaded carries its
// outcome.
void CrossPromoController::ShowPromoWindow(int) {
    if (!AdLoaded) {
        CrossDebug(" 图片没有下载完成 ");
        return;
    }
    engine::SpritePtr picture = cache().sprite(_curPromoSpriteUrl);
    // AdLoaded tells that the picture was ready earlier, not that it can still be read. Leaving
    // before the preferences are written keeps a failed show from counting for the time rule or
    // the rotation.
    if (!picture) return;
    auto action = getBtnAction(_curPromoPkg);
    engine::Prefs::setInt(kFirstShowKey, 1);
    engine::Prefs::setString(kLastShowKey, std::to_string(engine::localTicksNow()));
    if (PromoWindow) PromoWindow->setActive(true);
    for (engine::Button* b : {buttonOf(PlayBtn), buttonOf(OkBtn)})
        if (b) {
            // Listeners add up, so without the clear a second show would make one press open the
            // store once for each show so far.
            b->onClick().clear();
            b->onClick().addListener(action);
        }
    CrossDebug("_curPromoSpriteUrl = " + _curPromoSpriteUrl);
    if (PromoImage)
        if (auto* sprite = PromoImage->getComponent<engine::UISprite>()) sprite->setSprite(picture);
    const int count = _currentDesc ? _currentDesc->AppsCount : 0;
    int shown = engine::Prefs::getInt(kIndexKey, 0);
    if (shown < 0 || shown >= count) shown = 0;
    // With 3 entries the index goes 0, 1, 2, 0. Only the stored index moves here; the picture and
    // package stay the same until updateUI() runs again.
    engine::Prefs::setInt(kIndexKey, shown + 1 >= count ? 0 : shown + 1);
}

} // namespace game::promo

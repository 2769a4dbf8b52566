/*
 * Requests, shows and reloads the ads of two services and moves the game to its next scene once an
 * ad is over. awake() reads the settings and starts both services, whose completion callbacks make
 * the first requests. Mobile-ads closes set flags that update() turns into events, while video-ads
 * results go to the listener given with the show. ShowInterstitialAds() stores the next scene,
 * then tries an interstitial, the default video and the rewarded ad in that order; the close
 * handler or the video's completion loads the scene. Callbacks that touch the hub hold a Ref and
 * do nothing once it is gone.
 */
#include "services/ads/MobileAdsManager.hpp"

#include <cstdlib>

#include "platform/core/DateText.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/Services.hpp"
#include "platform/io/Prefs.hpp"
#include "state/ConfigData.hpp"
#include "state/GameData.hpp"

namespace game {

namespace {

// How long a request blocks further ones of its kind when neither a close nor a failed load has
// lowered its loading flag.
constexpr double kInterstitialRetrySeconds = 300;
constexpr double kRewardedRetrySeconds = 600;

std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

std::string dateTimeText(const engine::DateTime& t) {
    return std::to_string(t.year) + "-" + two(t.month) + "-" + two(t.day) + " " + two(t.hour) + ":" + two(t.minute) +
           ":" + two(t.second);
}

} // namespace

MobileAdsManager* MobileAdsManager::ensure() {
    // Instance is set by awake(), not here, so a hub placed in a scene is found just as well as
    // one made below.
    if (Instance) return Instance.get();
    engine::SceneObject* holder = engine::Engine::get().create("MobileAdsManager");
    return holder->addComponent<MobileAdsManager>();
}

void MobileAdsManager::readSettings() {
    const engine::ServiceSettings& s = engine::Services::settings();
    BannerId = s.bannerId;
    InterstitialId = s.interstitialId;
    RewardAdId = s.rewardedId;
    today = s.adFreeStart;
    adsDelayTime = s.adFreeDays;
    // A placement id in GameData wins over the settings; an empty one falls back to them.
    _videoAdUnitId = GameData::videoAdsVideoZoneId.empty() ? s.defaultPlacement : GameData::videoAdsVideoZoneId;
    _videoRewardAdUnitId =
        GameData::videoAdsRewardedVideoZoneId.empty() ? s.rewardedPlacement : GameData::videoAdsRewardedVideoZoneId;
}

void MobileAdsManager::awake() {
    // A second hub removes its object and returns before it starts the services, so the ads and
    // their subscriptions keep a single owner.
    if (Instance && Instance.get() != this) {
        engine::Engine::get().destroy(gameObject());
        return;
    }
    engine::Engine::get().dontDestroyOnLoad(gameObject());
    Instance = this;
    // Must come before both services start: their callbacks request ads by the ids read here.
    readSettings();
    engine::Log::info("MobileAdsManager: local time " + dateTimeText(engine::Clock::localNow()));
    engine::MobileAds& ads = engine::Services::ads();
    ads.setRequestConfiguration({engine::Services::settings().childDirected});
    engine::Ref<MobileAdsManager> self(this);
    initSub_ = ads.initialize([self] {
        if (MobileAdsManager* me = self.get()) me->HandleInitCompleteAction();
    });
    InitVideoAds();
}

void MobileAdsManager::onDestroy() {
    // A duplicate removed by awake() also ends up here; it must neither clear Instance nor go on
    // to the ads.
    if (Instance.rawUnchecked() != this) return;
    Instance.reset();
    for (auto* ad : {&bannerViewTop, &bannerViewDown})
        if (*ad) (*ad)->destroy();
    for (auto* ad : {&interstitial, &rewardedAd})
        if (*ad) (*ad)->destroy();
}

void MobileAdsManager::HandleInitCompleteAction() {
    engine::Ref<MobileAdsManager> self(this);
    // The requests are posted to the main thread rather than made inside the service's callback;
    // the hub may go in between, so the Ref is tested again there.
    engine::Services::ads().postToMainThread([self] {
        MobileAdsManager* me = self.get();
        if (!me) return;
        me->RequestBannerTop();
        me->RequestBannerDown();
        me->RequestInterstitial();
        me->RequestRewardedAd();
    });
}

// --- the ad-free period and readiness

bool MobileAdsManager::inAdFreePeriod() const {
    // The hold wins over every date: no start or length setting can lift it.
    if (heldBack_) return true;
    std::optional<engine::DateTime> start;
    if (today == kFromFirstLaunch) {
        // Before the menu has stored the first launch, this is the first launch.
        const int64_t first = std::strtoll(engine::Prefs::getString(ConfigData::first_launch, "0").c_str(), nullptr, 10);
        // Text that is no number reads as 0 and counts as no stored launch. The start is then now,
        // so the period has its full length still ahead.
        start = first > 0 ? engine::fromTicks(first) : engine::Clock::localNow();
    } else {
        start = engine::parseMonthDayYear12h(today);
    }
    if (!start) return false; // an unreadable setting keeps no period
    // Widened to 64 bits before multiplying, so a large day count cannot overflow an int. With
    // adsDelayTime 3 the end lies 259200 s after the start, and at that very second the period is
    // over. Only the end is tested, so a start still in the future keeps ads back too.
    const int64_t end = engine::serialSeconds(*start) + int64_t(adsDelayTime) * 86400;
    return engine::serialSeconds(engine::Clock::localNow()) < end;
}

bool MobileAdsManager::IsInterstitialReady() const {
    return !inAdFreePeriod() && interstitial && interstitial->isLoaded();
}

// A new player's first days keep back the ads the game shows by itself; a
// video the player asks for (a free pet, moves, coins) is no such ad, and the
// free-pet offers promise one. A period set by its date, and the editor's
// hold, keep back every ad.
bool MobileAdsManager::rewardedHeldBack() const {
    // On a new player's second day inAdFreePeriod() is true, yet with the first-launch start and
    // no hold this gives false and rewarded videos stay available.
    return inAdFreePeriod() && (heldBack_ || today != kFromFirstLaunch);
}

bool MobileAdsManager::IsRewardedAdReady() const { return !rewardedHeldBack() && rewardedAd && rewardedAd->isLoaded(); }

// The video-ads flags are raised by a load report and lowered when a show ends or fails; the
// service itself is not asked here.
bool MobileAdsManager::isVideoDefaultAdReady() const { return !inAdFreePeriod() && _DefaultAdReady; }

bool MobileAdsManager::isRewardedAdReady() const { return !rewardedHeldBack() && _RewardAdReady; }

// --- per frame: the closes become events on the main thread

void MobileAdsManager::update() {
    if (IsInterstitialClosed) {
        // Lowered before the handlers run, so a close reported while they run is kept for the next
        // frame instead of being wiped.
        IsInterstitialClosed = false;
        InterstitialClosed.raise();
    }
    if (IsRewardAdClosed) {
        IsRewardAdClosed = false;
        RewardAdClosed.raise();
    }
}

// --- banners

void MobileAdsManager::ShowBannerAds(BannerAnchor anchor) {
    if (anchor == BannerAnchor::Other || heldBack_) return;
    const bool top = anchor == BannerAnchor::UpperCenter;
    (top ? showBannerTop : showBannerDown) = true;
    // The wish to show is stored before this point, so a banner still loading appears once
    // HandleAdLoaded() reads it. Without a banner one is requested; the ad-free period refuses
    // that, but the wish stays for a later request.
    const std::shared_ptr<engine::BannerAd>& banner = top ? bannerViewTop : bannerViewDown;
    if (banner) banner->show();
    else requestBanner(top);
}

void MobileAdsManager::HideBannerAds() {
    // Lowering the wishes matters as much as hiding: a banner that finishes loading later would
    // otherwise show itself.
    showBannerTop = showBannerDown = false;
    if (bannerViewTop) bannerViewTop->hide();
    if (bannerViewDown) bannerViewDown->hide();
}

void MobileAdsManager::RequestBannerTop() { requestBanner(true); }
void MobileAdsManager::RequestBannerDown() { requestBanner(false); }

void MobileAdsManager::requestBanner(bool top) {
    if (inAdFreePeriod()) return;
    engine::Log::info(top ? "RequestBannerTop" : "RequestBannerDown");
    // A reference to the member, so the assignment below replaces the hub's own banner. The old
    // one is destroyed first, as dropping the pointer alone would not ask the service to remove
    // it.
    std::shared_ptr<engine::BannerAd>& banner = top ? bannerViewTop : bannerViewDown;
    if (banner) banner->destroy();
    banner = engine::Services::ads().createBanner(BannerId, top ? engine::BannerPosition::Top : engine::BannerPosition::Bottom);
    engine::Ref<MobileAdsManager> self(this);
    (top ? bannerTopSub_ : bannerDownSub_) = banner->listen({[self, top] {
                                                                if (MobileAdsManager* me = self.get()) me->HandleAdLoaded(top);
                                                            },
                                                            {}});
    // Loading starts only after listen(), so the loaded report finds its handler.
    banner->load(CreateAdRequest());
}

void MobileAdsManager::HandleAdLoaded(bool top) {
    const std::shared_ptr<engine::BannerAd>& banner = top ? bannerViewTop : bannerViewDown;
    if (banner) {
        // Reads the wish as it is now, not as it was at the request: ShowBannerAds() or
        // HideBannerAds() may have run while the banner loaded.
        if (top ? showBannerTop : showBannerDown) banner->show();
        else banner->hide();
    }
    engine::Log::info(top ? "HandleAdLoaded Top event received" : "HandleAdLoaded Down event received");
}

// Resetting the pointers makes the next ShowBannerAds() request fresh banners instead of showing
// destroyed ones. The show wishes are left as they are.
void MobileAdsManager::DestroyBanner() {
    if (bannerViewTop) bannerViewTop->destroy();
    if (bannerViewDown) bannerViewDown->destroy();
    bannerViewTop.reset();
    bannerViewDown.reset();
    bannerTopSub_.reset();
    bannerDownSub_.reset();
}

// --- interstitial

void MobileAdsManager::RequestInterstitial() {
    // The flag stays up after a successful load too, until a close or a failure, so repeated calls
    // do not throw away an ad that waits to be shown. After a request at 100 s, a call at 250 s
    // returns here; one at 400 s, with 300 s gone, replaces the ad.
    if (IsInterstitialLoading) {
        if (engine::Time::time() - beforeTime < kInterstitialRetrySeconds) {
            engine::Log::info("Interstitial Is Loading");
            return;
        }
        IsInterstitialLoading = false;
    }
    engine::Log::info("RequestInterstitial");
    IsInterstitialLoading = true;
    beforeTime = engine::Time::time();
    if (interstitial) interstitial->destroy();
    interstitial = engine::Services::ads().createInterstitial(InterstitialId);
    engine::Ref<MobileAdsManager> self(this);
    engine::FullScreenAdListener l;
    l.onLoaded = [] { engine::Log::info("HandleInterstitialLoaded event received"); };
    l.onClosed = [self] {
        if (MobileAdsManager* me = self.get()) me->HandleInterstitialClosed();
    };
    // Only lowers the flag, so the next caller may request at once; asking again from here could
    // loop without pause while the network is down.
    l.onFailedToLoad = [self](const engine::AdError&) {
        if (MobileAdsManager* me = self.get()) me->IsInterstitialLoading = false;
    };
    // A show that fails never closes; its listeners (a result dialog waiting
    // to show its buttons) hear it as a close, or the player would be stuck.
    l.onFailedToShow = [self](const engine::AdError& e) {
        engine::Log::info("HandleInterstitialFailedToShow event received with message: " + e.message);
        if (MobileAdsManager* me = self.get()) me->HandleInterstitialClosed();
    };
    interstitialSub_ = interstitial->listen(std::move(l));
    interstitial->load(CreateAdRequest());
}

void MobileAdsManager::HandleInterstitialClosed() {
    engine::Log::info("HandleInterstitialClosed event received");
    // Has to be lowered before the request, which would otherwise return as still loading. The
    // event is raised later by update(), when the replacement has already been requested.
    IsInterstitialLoading = false;
    RequestInterstitial();
    IsInterstitialClosed = true;
}

int MobileAdsManager::addInterstitialClosed(std::function<void()> handler, engine::Ref<engine::Component> owner) {
    return InterstitialClosed.add(std::move(owner), std::move(handler));
}

// --- rewarded ad of the mobile-ads service

void MobileAdsManager::RequestRewardedAd() {
    // The same throttle as for the interstitial, with its own clock and 600 s: after a request at
    // 1000 s, a call at 1599 s is dropped and one at 1600 s goes out.
    if (IsRewardAdLoading) {
        if (engine::Time::time() - beforeRewardAdTime < kRewardedRetrySeconds) {
            engine::Log::info("RewardedAd Is Loading");
            return;
        }
        IsRewardAdLoading = false;
    }
    engine::Log::info("RequestRewardedAd");
    IsRewardAdLoading = true;
    beforeRewardAdTime = engine::Time::time();
    // The ad it replaces goes with its callbacks, so a late report of an old
    // ad cannot pay for the new one.
    if (rewardedAd) rewardedAd->destroy();
    rewardedAd = engine::Services::ads().createRewarded(RewardAdId);
    engine::Ref<MobileAdsManager> self(this);
    engine::FullScreenAdListener l;
    l.onLoaded = [] { engine::Log::info("HandleRewardedAdLoaded event received"); };
    l.onOpening = [] { engine::Log::info("HandleRewardedAdOpening event received"); };
    l.onFailedToShow = [](const engine::AdError& e) {
        engine::Log::info("HandleRewardedAdFailedToShow event received with message: " + e.message);
    };
    l.onUserEarnedReward = [self](const engine::AdReward& r) {
        std::string amount = std::to_string(r.amount);
        // Trims the six decimals std::to_string gives a floating amount: 10 goes from "10.000000"
        // to "10." and then "10", and 2.5 from "2.500000" to "2.5".
        amount.erase(amount.find_last_not_of('0') + 1);
        if (!amount.empty() && amount.back() == '.') amount.pop_back();
        engine::Log::info("HandleRewardedAdRewarded event received for " + amount + " " + r.type);
        // Only noted here; RewardedVideoOffer reads it when the close event is raised and pays
        // then.
        if (MobileAdsManager* me = self.get()) me->IsRewardFinished = true;
    };
    l.onClosed = [self] {
        if (MobileAdsManager* me = self.get()) me->HandleRewardedAdClosed();
    };
    // A failed load is reported here: the next request may go out at once
    // instead of waiting out the retry time.
    l.onFailedToLoad = [self](const engine::AdError&) {
        if (MobileAdsManager* me = self.get()) me->IsRewardAdLoading = false;
    };
    rewardedSub_ = rewardedAd->listen(std::move(l));
    rewardedAd->load(CreateAdRequest());
}

void MobileAdsManager::HandleRewardedAdClosed() {
    engine::Log::info("HandleRewardedAdClosed event received");
    // Lowered first so that the request gets through. The request leaves IsRewardFinished alone,
    // so the flag still tells of the closed show when update() raises RewardAdClosed.
    IsRewardAdLoading = false;
    RequestRewardedAd();
    IsRewardAdClosed = true;
}

void MobileAdsManager::ShowRewardedAd() {
    if (!rewardedAd || !rewardedAd->isLoaded()) {
        engine::Log::info("Rewarded ad is not ready yet");
        return;
    }
    // Cleared before each show, or a reward earned earlier would pay for a video closed too soon.
    // Only loading is tested above; the ad-free rule is the caller's to check.
    IsRewardFinished = false;
    rewardedAd->show();
}

// --- one ad before the game goes on

void MobileAdsManager::ShowInterstitialAds(const std::string& nextScene) {
    // Stored before any ad shows, because the close handlers run later and take the scene from
    // here.
    NextSceneName = nextScene;
    if (!inAdFreePeriod()) {
        if (IsInterstitialReady()) {
            // A key of 0 means no handler is registered. The test keeps a repeated call from
            // adding a second one, which would load the scene twice.
            if (!ownInterstitialKey_)
                ownInterstitialKey_ = InterstitialClosed.add(engine::Ref<engine::Component>(this), [this] { OnInterstitialClosed(); });
            interstitial->show();
            return;
        }
        if (isVideoDefaultAdReady()) {
            // No interstitial was ready, so one is asked for now for the next time, subject to the
            // throttle.
            RequestInterstitial();
            ShowSpecialVideo(nextScene);
            return;
        }
        if (IsRewardedAdReady()) {
            if (!ownRewardKey_)
                ownRewardKey_ = RewardAdClosed.add(engine::Ref<engine::Component>(this), [this] { OnRewardAdClosed(); });
            // Cleared so that no RewardAdClosed handler takes an earlier reward for one earned in
            // this show.
            IsRewardFinished = false;
            rewardedAd->showWithoutReward(); // in an interstitial's place: nothing is paid for it
            return;
        }
        RequestInterstitial();
    }
    // Reached in the ad-free period or when no ad is ready: the game goes on at once.
    loadNextScene(true);
}

void MobileAdsManager::OnInterstitialClosed() {
    // The handler lasts for one show. Left in place, it would load the stored scene after
    // interstitials that other callers show with their own handlers.
    InterstitialClosed.remove(ownInterstitialKey_);
    ownInterstitialKey_ = 0;
    loadNextScene(true);
}

void MobileAdsManager::OnRewardAdClosed() {
    RewardAdClosed.remove(ownRewardKey_);
    ownRewardKey_ = 0;
    loadNextScene(true);
}

void MobileAdsManager::loadNextScene(bool async) {
    // An empty name means the caller stays in its scene. The name is not cleared after a load, so
    // whoever starts a scene change must set it first.
    if (NextSceneName.empty()) return;
    engine::Engine& e = engine::Engine::get();
    if (!e.hasScene(NextSceneName)) {
        engine::Log::error("MobileAdsManager: there is no scene '" + NextSceneName + "' to go to");
        return;
    }
    if (async) (void)e.loadSceneAsync(NextSceneName);
    else e.loadScene(NextSceneName);
}

// --- video ads

void MobileAdsManager::InitVideoAds() {
    engine::Ref<MobileAdsManager> self(this);
    engine::VideoAdsInitCallbacks cb;
    cb.onComplete = [self] {
        if (MobileAdsManager* me = self.get()) me->OnInitializationComplete();
    };
    cb.onFailed = [self](engine::VideoAdsInitError e, const std::string& m) {
        if (MobileAdsManager* me = self.get()) me->OnInitializationFailed(e, m);
    };
    videoInitSub_ = engine::Services::videoAds().initialize(GameData::videoAdsGameId,
                                                            engine::Services::settings().videoAdsTestMode, std::move(cb));
}

void MobileAdsManager::OnInitializationComplete() {
    engine::Log::info("Video ads initialisation complete");
    // Both placements wait for this report; their ready flags stay false until the loads answer.
    LoadVideoAd();
    LoadVideoRewardAd();
}

void MobileAdsManager::OnInitializationFailed(engine::VideoAdsInitError error, const std::string& message) {
    engine::Log::info(std::string("Video ads initialisation failed: ") + engine::name(error) + " - " + message);
}

engine::Subscription MobileAdsManager::loadVideo(const std::string& placement) {
    engine::Ref<MobileAdsManager> self(this);
    engine::VideoAdsLoadCallbacks cb;
    // Both placements share these callbacks and are told apart by the id in the report. Each
    // caller keeps the returned subscription in its own member, so one load does not replace the
    // other's.
    cb.onLoaded = [self](const std::string& p) {
        if (MobileAdsManager* me = self.get()) me->OnVideoAdsAdLoaded(p);
    };
    cb.onFailed = [self](const std::string& p, engine::VideoAdsLoadError e, const std::string& m) {
        if (MobileAdsManager* me = self.get()) me->OnVideoAdsFailedToLoad(p, e, m);
    };
    return engine::Services::videoAds().load(placement, std::move(cb));
}

void MobileAdsManager::LoadVideoAd() { defaultLoadSub_ = loadVideo(_videoAdUnitId); }
void MobileAdsManager::LoadVideoRewardAd() { rewardLoadSub_ = loadVideo(_videoRewardAdUnitId); }

void MobileAdsManager::OnVideoAdsAdLoaded(const std::string& placement) {
    engine::Log::info("Ad Loaded: " + placement);
    // An id that matches neither placement is only logged. If both settings held the same id, only
    // the default flag would rise.
    if (placement == _videoAdUnitId) _DefaultAdReady = true;
    else if (placement == _videoRewardAdUnitId) _RewardAdReady = true;
}

void MobileAdsManager::OnVideoAdsFailedToLoad(const std::string& placement, engine::VideoAdsLoadError error,
                                              const std::string& message) {
    engine::Log::info("Error loading Ad Unit: " + placement + " - " + engine::name(error) + " - " + message);
}

engine::Subscription MobileAdsManager::showVideo(const std::string& placement, VideoAdShowListener* listener,
                                                 engine::Ref<engine::Component> alive) {
    // Tells "no owner given" from "owner gone", which both test as false later. With an empty Ref
    // the listener is called unchecked, so the caller must keep it alive until the show has ended.
    const bool owned = alive.rawUnchecked() != nullptr;
    auto live = [listener, alive, owned]() -> VideoAdShowListener* {
        if (!listener || (owned && !alive)) return nullptr;
        return listener;
    };
    engine::VideoAdsShowCallbacks cb;
    cb.onFailure = [live](const std::string& p, engine::VideoAdsShowError e, const std::string& m) {
        if (auto* l = live()) l->OnVideoAdsShowFailure(p, e, m);
    };
    cb.onStart = [live](const std::string& p) {
        if (auto* l = live()) l->OnVideoAdsShowStart(p);
    };
    cb.onClick = [live](const std::string& p) {
        if (auto* l = live()) l->OnVideoAdsShowClick(p);
    };
    cb.onComplete = [live](const std::string& p, engine::VideoAdsCompletion c) {
        if (auto* l = live()) l->OnVideoAdsShowComplete(p, c);
    };
    return engine::Services::videoAds().show(placement, std::move(cb));
}

void MobileAdsManager::ShowVideoDefaultAds(VideoAdShowListener* listener, engine::Ref<engine::Component> alive) {
    defaultShowSub_ = showVideo(_videoAdUnitId, listener, std::move(alive));
}

void MobileAdsManager::ShowVideoRewardAds(VideoAdShowListener* listener, engine::Ref<engine::Component> alive) {
    // The reports go to the given listener, not to the hub's own handlers, so that listener must
    // lower _RewardAdReady and load the next video, as RewardedVideoOffer::reloadVideo() does.
    rewardShowSub_ = showVideo(_videoRewardAdUnitId, listener, std::move(alive));
}

void MobileAdsManager::ShowSpecialVideo(const std::string& nextScene) {
    NextSceneName = nextScene;
    if (!_DefaultAdReady) {
        loadNextScene(false);
        return;
    }
    // Marks that a scene change waits for this video; OnVideoAdsShowComplete() tests the mark.
    // Without it a finished video only reloads its placement.
    VideoAdsFinish = "MobileAdsManager";
    defaultShowSub_ = showVideo(_videoAdUnitId, this, engine::Ref<engine::Component>(this));
}

void MobileAdsManager::playVideo() {
    rewardShowSub_ = showVideo(GameData::videoAdsRewardedVideoZoneId, nullptr, {});
}

void MobileAdsManager::OnVideoAdsShowComplete(const std::string& placement, engine::VideoAdsCompletion) {
    if (placement == _videoAdUnitId) {
        engine::Log::info("Video ad completed");
        // A shown video is used up. The flag is lowered before the load, so a load that reports at
        // once is not overwritten.
        _DefaultAdReady = false;
        LoadVideoAd();
    } else if (placement == _videoRewardAdUnitId) {
        engine::Log::info("Rewarded video ad completed");
        _RewardAdReady = false;
        LoadVideoRewardAd();
    }
    // The completion state is not looked at, so a skipped video moves the game on as well. The
    // mark is then cleared, so it serves one video.
    if (VideoAdsFinish == "MobileAdsManager") loadNextScene(false);
    VideoAdsFinish.clear();
}

void MobileAdsManager::OnVideoAdsShowFailure(const std::string& placement, engine::VideoAdsShowError error,
                                             const std::string& message) {
    engine::Log::info("Error showing Ad Unit " + placement + ": " + engine::name(error) + " - " + message);
    if (placement == _videoAdUnitId) {
        _DefaultAdReady = false;
        LoadVideoAd();
        // The scene change this video stood before does not happen, and a
        // later video must not make it happen either.
        VideoAdsFinish.clear();
    } else if (placement == _videoRewardAdUnitId) {
        _RewardAdReady = false;
        LoadVideoRewardAd();
    }
}

} // namespace game

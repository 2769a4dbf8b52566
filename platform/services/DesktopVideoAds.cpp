/*
 * Simulates a video-ad service with timed initialisation, loads by placement and shows on the
 * shared ad stage. initialize() and load() only record due times and callbacks; update() carries
 * them out, and show() needs both an initialised service and a loaded placement. Results are
 * posted through the guard of the token the caller received, not called directly. update() must
 * keep running for anything to complete, the closing of a shown ad included.
 */
#include "platform/services/DesktopVideoAds.hpp"

#include "platform/core/Log.hpp"
#include "platform/services/Services.hpp"

namespace engine {

DesktopVideoAds::DesktopVideoAds(std::shared_ptr<DesktopAdStage> stage, std::function<double()> clock, DesktopAdsTiming timing)
    : stage_(std::move(stage)), clock_(std::move(clock)), timing_(timing) {}

Subscription DesktopVideoAds::initialize(const std::string& gameId, bool testMode, VideoAdsInitCallbacks callbacks) {
    Subscription token = Subscription::make();
    Log::info("Video ads: initialising game " + gameId + (testMode ? " in test mode" : ""));
    // The verdict is fixed now but reported only when the delay has passed, so an empty game id
    // fails late, through onFailed.
    initOk_ = !gameId.empty();
    initDue_ = clock_() + timing_.initDelay;
    initGuard_ = token.guard();
    initCallbacks_ = std::move(callbacks);
    return token;
}

Subscription DesktopVideoAds::load(const std::string& placement, VideoAdsLoadCallbacks callbacks) {
    Subscription token = Subscription::make();
    // Loading before initialisation is accepted; whether it succeeds is decided when the load
    // comes due.
    loads_.push_back({clock_() + timing_.fillDelay, placement, token.guard(), std::move(callbacks)});
    return token;
}

Subscription DesktopVideoAds::show(const std::string& placement, VideoAdsShowCallbacks cb) {
    Subscription token = Subscription::make();
    SubscriptionGuard guard = token.guard();
    // Used only within show(), so capturing by reference is fine; the posted closure takes copies.
    auto fail = [&](VideoAdsShowError e, const std::string& message) {
        if (cb.onFailure) guard.post([f = cb.onFailure, placement, e, message] { f(placement, e, message); });
    };
    if (!initialized_) {
        fail(VideoAdsShowError::NotInitialized, "Video ads are not initialised");
        return token;
    }
    if (!isLoaded(placement)) {
        fail(VideoAdsShowError::NotReady, "Placement " + placement + " has not loaded");
        return token;
    }
    AdPlaceholder p;
    p.kind = AdPlaceholder::Kind::Video;
    p.unitId = placement;
    // Titled by what the placement is for, as the mobile-ads placeholders
    // are: its id means nothing to a player.
    p.label = placement == Services::settings().rewardedPlacement ? "Rewarded video (watch to the end for the reward)" : "Video ad";
    p.length = timing_.adLength;
    // The ad closes after show() has returned, so the callback owns copies of all it needs.
    bool opened = stage_->open(p, [guard, placement, onComplete = cb.onComplete](bool watchedToEnd) {
        VideoAdsCompletion c = watchedToEnd ? VideoAdsCompletion::Completed : VideoAdsCompletion::Skipped;
        if (onComplete) guard.post([onComplete, placement, c] { onComplete(placement, c); });
    });
    if (!opened) {
        fail(VideoAdsShowError::AlreadyShowing, "Another ad is showing");
        return token;
    }
    // One load pays for one show. A refused open returns above, so its placement stays loaded for
    // another try.
    loaded_.erase(placement);
    if (cb.onStart) guard.post([f = cb.onStart, placement] { f(placement); });
    return token;
}

void DesktopVideoAds::update() {
    double now = clock_();
    // Handled before the loads, so a load due in the same update already sees the new state.
    if (initDue_ && now >= *initDue_) {
        initDue_.reset();
        initialized_ = initOk_;
        if (initOk_) {
            if (initCallbacks_.onComplete) initGuard_.post(initCallbacks_.onComplete);
        } else if (initCallbacks_.onFailed) {
            initGuard_.post([f = initCallbacks_.onFailed] { f(VideoAdsInitError::InvalidArgument, "No video-ads game id is set"); });
        }
    }
    std::vector<PendingLoad> due;
    // Due loads are taken out of the list first, then answered in a separate pass.
    std::erase_if(loads_, [&](PendingLoad& p) {
        if (now < p.due) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (auto& p : due) {
        if (!initialized_) {
            if (p.cb.onFailed)
                p.guard.post([f = p.cb.onFailed, pl = p.placement] { f(pl, VideoAdsLoadError::InitializeFailed, "Video ads are not initialised"); });
            continue;
        }
        loaded_.insert(p.placement);
        if (p.cb.onLoaded) p.guard.post([f = p.cb.onLoaded, pl = p.placement] { f(pl); });
    }
    stage_->update();
}

} // namespace engine

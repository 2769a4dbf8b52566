/*
 * Simulates mobile ads against an injected clock: a request only records a due time, and nothing
 * completes until a later update() finds that time reached. Banners and full-screen ads belong to
 * the caller; the service keeps weak references and ticks those still alive. Showing a full-screen
 * ad opens a placeholder on the shared stage, and the stage's close callback ends the show, first
 * paying out a rewarded ad that ran to its end. One update() handles finished initialisations,
 * then banners, then full-screen ads, and the stage last.
 */
#include "platform/services/DesktopMobileAds.hpp"

#include <optional>

#include "platform/core/Log.hpp"

namespace engine {

class DesktopMobileAds::Banner : public BannerAdBase {
public:
    Banner(std::string unit, BannerPosition pos, std::function<double()> clock, double fillDelay)
        : BannerAdBase(std::move(unit), pos), clock_(std::move(clock)), fillDelay_(fillDelay) {}
    void load(const AdRequest&) override {
        // With the clock at 10.0 and a fill delay of 1.5, the first update() at or after 11.5
        // finishes the load. Another load() before then restarts the wait.
        loadDue_ = clock_() + fillDelay_;
    }
    void update() {
        if (loadDue_ && clock_() >= *loadDue_) {
            // Cleared before finishLoad(), so that a load() made from inside it would keep its new
            // due time.
            loadDue_.reset();
            // An empty unit id fails here, after the usual delay, and not inside load().
            finishLoad(!unitId().empty(), "No ad unit id is set");
        }
    }

private:
    std::function<double()> clock_;
    double fillDelay_;
    std::optional<double> loadDue_;
};

class DesktopMobileAds::FullScreen : public FullScreenAdBase, public std::enable_shared_from_this<FullScreen> {
public:
    FullScreen(std::string unit, FullScreenKind kind, std::shared_ptr<DesktopAdStage> stage, std::function<double()> clock,
               DesktopAdsTiming timing)
        : FullScreenAdBase(std::move(unit), kind), stage_(std::move(stage)), clock_(std::move(clock)), timing_(timing) {}

    void load(const AdRequest&) override {
        loadDue_ = clock_() + timing_.fillDelay;
    }

    void show() override {
        showLabelled(kind() == FullScreenKind::Rewarded ? "Rewarded ad (watch to the end for the reward)" : "Interstitial ad");
    }
    void showWithoutReward() override { showLabelled("Advertisement"); }

    void destroy() override {
        FullScreenAdBase::destroy();
        // Without this a later update() would still call finishLoad() on the destroyed ad.
        loadDue_.reset();
    }

    void update() {
        if (loadDue_ && clock_() >= *loadDue_) {
            loadDue_.reset();
            finishLoad(!unitId().empty(), "No ad unit id is set");
        }
    }

private:
    void showLabelled(const std::string& label) {
        if (!isLoaded() || stage_->busy()) {
            // A busy stage decides the message, even when this ad has not loaded either.
            failShow(stage_->busy() ? "Another ad is showing" : "The ad has not loaded");
            return;
        }
        // The stage is opened only after the base class has accepted the show.
        if (!beginShow()) return;
        AdPlaceholder p;
        p.kind = kind() == FullScreenKind::Rewarded ? AdPlaceholder::Kind::Rewarded : AdPlaceholder::Kind::Interstitial;
        p.unitId = unitId();
        p.label = label;
        p.length = timing_.adLength;
        // The stage is shared and may hold the callback after the caller has dropped the ad; a
        // weak pointer avoids keeping the ad alive, and the callback then does nothing.
        std::weak_ptr<FullScreen> self = weak_from_this();
        stage_->open(p, [self](bool watchedToEnd) {
            auto ad = self.lock();
            if (!ad) return;
            // The reward is given before finishShow(), while the show is still open.
            if (watchedToEnd && ad->kind() == FullScreenKind::Rewarded) ad->earnReward({1, "reward"});
            ad->finishShow();
        });
    }

    std::shared_ptr<DesktopAdStage> stage_;
    std::function<double()> clock_;
    DesktopAdsTiming timing_;
    std::optional<double> loadDue_;
};

DesktopMobileAds::DesktopMobileAds(std::shared_ptr<DesktopAdStage> stage, std::function<double()> clock,
                                   DesktopAdsTiming timing)
    : stage_(std::move(stage)), clock_(std::move(clock)), timing_(timing) {}

DesktopMobileAds::~DesktopMobileAds() = default;

void DesktopMobileAds::setRequestConfiguration(const AdRequestConfiguration& config) {
    // The configuration changes nothing about the placeholders, so it is only logged.
    Log::info(std::string("Ads: child-directed treatment ") + (config.childDirected ? "on" : "off"));
}

Subscription DesktopMobileAds::initialize(std::function<void()> onComplete) {
    Subscription token = Subscription::make();
    inits_.push_back({clock_() + timing_.initDelay, token.guard(), std::move(onComplete)});
    return token;
}

std::shared_ptr<BannerAd> DesktopMobileAds::createBanner(const std::string& unitId, BannerPosition position) {
    auto b = std::make_shared<Banner>(unitId, position, clock_, timing_.fillDelay);
    banners_.push_back(b);
    return b;
}

std::shared_ptr<FullScreenAd> DesktopMobileAds::createInterstitial(const std::string& unitId) {
    auto a = std::make_shared<FullScreen>(unitId, FullScreenKind::Interstitial, stage_, clock_, timing_);
    fullScreen_.push_back(a);
    return a;
}

std::shared_ptr<FullScreenAd> DesktopMobileAds::createRewarded(const std::string& unitId) {
    auto a = std::make_shared<FullScreen>(unitId, FullScreenKind::Rewarded, stage_, clock_, timing_);
    fullScreen_.push_back(a);
    return a;
}

void DesktopMobileAds::update() {
    double now = clock_();
    std::vector<PendingInit> due;
    // Due entries leave inits_ before anything is posted, so each completion is posted once.
    std::erase_if(inits_, [&](PendingInit& p) {
        if (now < p.due) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (auto& p : due) p.guard.post(std::move(p.fn));

    std::erase_if(banners_, [](const std::weak_ptr<Banner>& w) { return w.expired(); });
    for (auto& w : banners_)
        if (auto b = w.lock()) b->update();
    std::erase_if(fullScreen_, [](const std::weak_ptr<FullScreen>& w) { return w.expired(); });
    for (auto& w : fullScreen_)
        if (auto a = w.lock()) a->update();
    stage_->update();
}

} // namespace engine

/*
 * Keeps the loaded, visible, showing and destroyed flags of banner and full-screen ads and turns
 * their changes into listener callbacks. A subclass reports a load through finishLoad(); a
 * full-screen show then runs from beginShow(), through an optional earnReward(), to finishShow().
 * Callbacks travel through the virtual deliver(), which here posts them on the listener's guard.
 * Once an ad is destroyed, these steps return without changing a flag or telling a listener.
 */
#include "platform/services/AdObjects.hpp"

namespace engine {

BannerAdBase::BannerAdBase(std::string unitId, BannerPosition position)
    : unitId_(std::move(unitId)), position_(position) {}

Subscription BannerAdBase::listen(BannerListener listener) { return listeners_.add(std::move(listener)); }

void BannerAdBase::show() { visible_ = true; }
void BannerAdBase::hide() { visible_ = false; }
void BannerAdBase::destroy() {
    destroyed_ = true;
    visible_ = false;
}

void BannerAdBase::finishLoad(bool ok, const std::string& message) {
    if (destroyed_) return;
    loaded_ = ok;
    listeners_.visit([&](const SubscriptionGuard& g, const BannerListener& l) {
        if (ok && l.onLoaded) deliver(g, l.onLoaded);
        if (!ok && l.onFailedToLoad) deliver(g, [f = l.onFailedToLoad, message] { f(AdError{3, message}); });
    });
}

void BannerAdBase::deliver(const SubscriptionGuard& guard, std::function<void()> fn) { guard.post(std::move(fn)); }

FullScreenAdBase::FullScreenAdBase(std::string unitId, FullScreenKind kind) : unitId_(std::move(unitId)), kind_(kind) {}

Subscription FullScreenAdBase::listen(FullScreenAdListener listener) { return listeners_.add(std::move(listener)); }

void FullScreenAdBase::destroy() {
    destroyed_ = true;
    // Destroying an ad in mid-show ends it silently: finishShow() then returns early and onClosed
    // is not sent.
    showing_ = false;
}

void FullScreenAdBase::emit(const std::function<void(const FullScreenAdListener&)>& call) {
    listeners_.visit([&](const SubscriptionGuard& g, const FullScreenAdListener& l) {
        // The listener and the call are copied into the closure, since a posted call can run after
        // this visit has ended.
        deliver(g, [l, call] { call(l); });
    });
}

void FullScreenAdBase::finishLoad(bool ok, const std::string& message) {
    if (destroyed_) return;
    loaded_ = ok;
    if (ok) {
        emit([](const FullScreenAdListener& l) {
            if (l.onLoaded) l.onLoaded();
        });
    } else {
        emit([message](const FullScreenAdListener& l) {
            if (l.onFailedToLoad) l.onFailedToLoad(AdError{3, message});
        });
    }
}

bool FullScreenAdBase::beginShow() {
    if (destroyed_) return false;
    // A second call during a show is refused and reported as already showing, whatever loaded_
    // says.
    if (!loaded_ || showing_) {
        failShow(showing_ ? "The ad is already showing" : "The ad has not loaded");
        return false;
    }
    showing_ = true;
    emit([](const FullScreenAdListener& l) {
        if (l.onOpening) l.onOpening();
    });
    return true;
}

void FullScreenAdBase::failShow(const std::string& message) {
    if (destroyed_) return;
    // A show refused while this ad (or another) is up ends nothing of the
    // one that is up: its reward and its close still come.
    emit([message](const FullScreenAdListener& l) {
        if (l.onFailedToShow) l.onFailedToShow(AdError{1, message});
    });
}

void FullScreenAdBase::earnReward(const AdReward& reward) {
    if (destroyed_ || !showing_) return;
    emit([reward](const FullScreenAdListener& l) {
        if (l.onUserEarnedReward) l.onUserEarnedReward(reward);
    });
}

void FullScreenAdBase::finishShow() {
    if (destroyed_ || !showing_) return;
    showing_ = false;
    // Cleared before onClosed goes out, so another beginShow() without a new successful
    // finishLoad() reports that the ad has not loaded.
    loaded_ = false;
    emit([](const FullScreenAdListener& l) {
        if (l.onClosed) l.onClosed();
    });
}

void FullScreenAdBase::deliver(const SubscriptionGuard& guard, std::function<void()> fn) { guard.post(std::move(fn)); }

} // namespace engine

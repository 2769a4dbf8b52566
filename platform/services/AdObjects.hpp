#pragma once
// What every banner and full-screen ad object shares: its unit, its flags and
// its listeners. Subclasses (the desktop stand-in, the test fake) decide when
// things happen and how a callback travels; `deliver` is that route.
#include <atomic>
#include <functional>
#include <string>

#include "platform/services/ListenerSet.hpp"
#include "platform/services/MobileAds.hpp"

namespace engine {

class BannerAdBase : public BannerAd {
public:
    BannerAdBase(std::string unitId, BannerPosition position);
    Subscription listen(BannerListener listener) override;
    void show() override;
    void hide() override;
    void destroy() override;
    bool isLoaded() const override { return loaded_; }
    bool isVisible() const override { return visible_ && loaded_ && !destroyed_; }
    BannerPosition position() const override { return position_; }
    const std::string& unitId() const override { return unitId_; }
    bool isDestroyed() const { return destroyed_; }

protected:
    // Records the outcome of a load and tells the listeners.
    void finishLoad(bool ok, const std::string& message);
    virtual void deliver(const SubscriptionGuard& guard, std::function<void()> fn);

private:
    std::string unitId_;
    BannerPosition position_;
    std::atomic<bool> loaded_{false}, visible_{false}, destroyed_{false};
    ListenerSet<BannerListener> listeners_;
};

class FullScreenAdBase : public FullScreenAd {
public:
    FullScreenAdBase(std::string unitId, FullScreenKind kind);
    Subscription listen(FullScreenAdListener listener) override;
    void destroy() override;
    bool isLoaded() const override { return loaded_ && !destroyed_; }
    FullScreenKind kind() const override { return kind_; }
    const std::string& unitId() const override { return unitId_; }
    bool isDestroyed() const { return destroyed_; }
    bool isShowing() const { return showing_; }

protected:
    void finishLoad(bool ok, const std::string& message);
    // Opens the ad when it is loaded (onOpening) or reports the failure.
    // Returns true when the ad is now showing.
    bool beginShow();
    void failShow(const std::string& message);
    void earnReward(const AdReward& reward);
    // Ends a show; an ad is used up once closed and must be loaded again.
    void finishShow();
    virtual void deliver(const SubscriptionGuard& guard, std::function<void()> fn);

private:
    void emit(const std::function<void(const FullScreenAdListener&)>& call);
    std::string unitId_;
    FullScreenKind kind_;
    std::atomic<bool> loaded_{false}, showing_{false}, destroyed_{false};
    ListenerSet<FullScreenAdListener> listeners_;
};

} // namespace engine

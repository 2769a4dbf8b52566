#pragma once
// What the desktop stand-ins of the phone services show the player.
//
// A second UI root above the game's carries two things: the ad placeholder
// (a dimmed screen with a labelled frame, a countdown and a close button,
// shown while DesktopAdStage has a placeholder up) and toasts for notices
// (a share copied to the clipboard, a reminder that came due), one after
// another for a few seconds each. Toasts run on real time, so they also go
// away while the game is paused. The overlay survives scene loads.
#include <deque>
#include <optional>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/services/DesktopAdStage.hpp"
#include "platform/services/Subscription.hpp"

namespace engine {

class Label;

class ServiceOverlay : public Component {
public:
    static constexpr double kToastSeconds = 3.0;
    static constexpr int kRootOrder = 1000;

    // Creates the overlay once (a persistent object); later calls return it.
    static ServiceOverlay* install();

    void awake() override;
    void update() override;

    bool adShowing() const;
    std::string adTitle() const;
    bool toastShowing() const;
    std::string toastText() const;
    // The placeholder's close button.
    void closeAd();

private:
    void present(const std::optional<AdPlaceholder>& ad);
    void showNextToast();

    Subscription adSubscription_;
    Subscription noticeSubscription_;
    Ref<SceneObject> adPanel_;
    Ref<Label> adTitle_;
    Ref<Label> adCountdown_;
    Ref<SceneObject> toast_;
    Ref<Label> toastLabel_;
    std::optional<AdPlaceholder> ad_;
    std::deque<std::string> waiting_;
    double toastUntil_ = 0;
};

} // namespace engine

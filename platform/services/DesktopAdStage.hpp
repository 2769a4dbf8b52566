#pragma once
// What the desktop ad stand-ins put on screen.
//
// A desktop has no ad network, so a shown ad is a labelled placeholder that
// the UI layer draws (it registers a presenter) and that closes by itself
// after its length, or earlier through close() (the placeholder's close
// button). One full-screen placeholder at a time; banners are reported by the
// banner objects themselves (isVisible()).
#include <functional>
#include <optional>
#include <string>

#include "platform/services/ListenerSet.hpp"

namespace engine {

struct AdPlaceholder {
    enum class Kind { Interstitial, Rewarded, Video };
    Kind kind = Kind::Interstitial;
    std::string unitId;
    std::string label;
    double since = 0;  // clock time the placeholder went up
    double length = 0; // seconds until it closes by itself
};

class DesktopAdStage {
public:
    explicit DesktopAdStage(std::function<double()> clock);

    std::optional<AdPlaceholder> current() const { return current_; }
    bool busy() const { return current_.has_value(); }
    // Told (on the main thread) every time a placeholder goes up (a value)
    // or comes down (nothing).
    Subscription setPresenter(std::function<void(const std::optional<AdPlaceholder>&)> presenter);
    // The player closes the placeholder now.
    void close();

    // For the stand-ins. `onEnd` receives whether it ran its full length.
    // Returns false (and calls nothing) when another placeholder is up.
    bool open(AdPlaceholder placeholder, std::function<void(bool watchedToEnd)> onEnd);
    // Closes the placeholder once its length has passed.
    void update();
    double now() const { return clock_(); }

private:
    void end(bool watchedToEnd);
    void present();
    std::function<double()> clock_;
    std::optional<AdPlaceholder> current_;
    std::function<void(bool)> onEnd_;
    ListenerSet<std::function<void(const std::optional<AdPlaceholder>&)>> presenters_;
};

} // namespace engine

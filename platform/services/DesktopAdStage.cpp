/*
 * Runs one placeholder at a time against the injected clock: open() stamps its start, and update()
 * or close() ends it. Presenters are posted a copy of each change.
 */
#include "platform/services/DesktopAdStage.hpp"

#include "platform/core/Log.hpp"

namespace engine {

DesktopAdStage::DesktopAdStage(std::function<double()> clock) : clock_(std::move(clock)) {}

Subscription DesktopAdStage::setPresenter(std::function<void(const std::optional<AdPlaceholder>&)> presenter) {
    return presenters_.add(std::move(presenter));
}

bool DesktopAdStage::open(AdPlaceholder placeholder, std::function<void(bool)> onEnd) {
    if (current_) return false;
    placeholder.since = clock_();
    current_ = std::move(placeholder);
    onEnd_ = std::move(onEnd);
    Log::info("Showing placeholder ad: " + current_->label);
    present();
    return true;
}

void DesktopAdStage::close() {
    if (!current_) return;
    // With a length of 5, closing after 3 seconds reports false, after 5 or more true.
    end(clock_() - current_->since >= current_->length);
}

void DesktopAdStage::update() {
    if (current_ && clock_() - current_->since >= current_->length) end(true);
}

void DesktopAdStage::end(bool watchedToEnd) {
    current_.reset();
    // Moved out and cleared before it is called, so onEnd may open the next placeholder without
    // losing that one's callback.
    auto onEnd = std::move(onEnd_);
    onEnd_ = nullptr;
    present();
    if (onEnd) onEnd(watchedToEnd);
}

void DesktopAdStage::present() {
    auto shown = current_;
    presenters_.post([shown](const std::function<void(const std::optional<AdPlaceholder>&)>& p) {
        if (p) p(shown);
    });
}

} // namespace engine

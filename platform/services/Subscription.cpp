#include "platform/services/Subscription.hpp"

#include "platform/core/MainThread.hpp"

namespace engine {

bool SubscriptionGuard::alive() const {
    auto s = state_.lock();
    return s && s->alive.load();
}

void SubscriptionGuard::post(std::function<void()> fn) const {
    if (!fn) return;
    MainThread::post([guard = *this, fn = std::move(fn)] {
        if (guard.alive()) fn();
    });
}

Subscription Subscription::make() {
    Subscription s;
    s.state_ = std::make_shared<detail::SubscriptionState>();
    return s;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        reset();
        state_ = std::move(other.state_);
    }
    return *this;
}

Subscription::~Subscription() { reset(); }

bool Subscription::active() const { return state_ && state_->alive.load(); }

void Subscription::reset() {
    if (state_) {
        // Queued deliveries hold only weak references, but a copy of the
        // guard may be mid-lock on another thread: the flag settles it.
        state_->alive.store(false);
        state_.reset();
    }
}

SubscriptionGuard Subscription::guard() const { return SubscriptionGuard(state_); }

} // namespace engine

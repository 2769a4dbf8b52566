#pragma once
// Tokens that keep a callback registration alive.
//
// Every service call that registers a callback hands back a Subscription.
// The callback is delivered only while that token is alive: once it is reset
// or destroyed, nothing more arrives, even a result that was already queued
// for the main thread. A component therefore keeps the token as a member and
// its callbacks can never reach an object that is gone.
//
// Reset and destroy tokens on the main thread; deliveries run there too, so a
// delivery can never race with the reset that cancels it.
#include <atomic>
#include <functional>
#include <memory>

namespace engine {

namespace detail {
struct SubscriptionState {
    std::atomic<bool> alive{true};
};
} // namespace detail

// What a service keeps to ask whether its listener still wants results.
class SubscriptionGuard {
public:
    SubscriptionGuard() = default;
    bool alive() const;
    // Queues `fn` for the main thread; it runs only if the token is still
    // alive when the main thread gets to it. Callable from any thread.
    void post(std::function<void()> fn) const;

private:
    friend class Subscription;
    explicit SubscriptionGuard(std::weak_ptr<detail::SubscriptionState> s) : state_(std::move(s)) {}
    std::weak_ptr<detail::SubscriptionState> state_;
};

class [[nodiscard]] Subscription {
public:
    // An empty token: guards made from it are never alive.
    Subscription() = default;
    // A fresh live token.
    static Subscription make();

    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    bool active() const;
    void reset();
    SubscriptionGuard guard() const;

private:
    std::shared_ptr<detail::SubscriptionState> state_;
};

} // namespace engine

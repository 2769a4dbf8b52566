#pragma once
// A list of listeners, each held under its own Subscription.
//
// Services use it for "tell everyone who listens" events (banner loaded,
// notification delivered, notice posted). post() may be called from any
// thread; each listener's call runs later on the main thread, in posting
// order, and only while that listener's token is alive.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/services/Subscription.hpp"

namespace engine {

template <class Listener>
class ListenerSet {
public:
    Subscription add(Listener listener) {
        Subscription token = Subscription::make();
        std::lock_guard<std::mutex> lock(mutex_);
        prune();
        entries_.push_back({token.guard(), std::move(listener)});
        return token;
    }

    // `call` receives each live listener in registration order.
    void post(const std::function<void(const Listener&)>& call) {
        std::lock_guard<std::mutex> lock(mutex_);
        prune();
        for (const auto& e : entries_) {
            e.guard.post([listener = e.listener, call] { call(listener); });
        }
    }

    // Hands each live listener, with its guard, to `visit` (for callers that
    // deliver through their own route, such as a test fake's courier).
    void visit(const std::function<void(const SubscriptionGuard&, const Listener&)>& visitor) {
        std::vector<Entry> snapshot;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            prune();
            snapshot = entries_;
        }
        for (const auto& e : snapshot) visitor(e.guard, e.listener);
    }

    size_t liveCount() const {
        std::lock_guard<std::mutex> lock(mutex_);
        size_t n = 0;
        for (const auto& e : entries_) n += e.guard.alive() ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        SubscriptionGuard guard;
        Listener listener;
    };
    void prune() {
        std::erase_if(entries_, [](const Entry& e) { return !e.guard.alive(); });
    }
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

} // namespace engine

#pragma once
// How a test fake hands its callbacks back.
//
// Real services answer at awkward moments: at once, much later, or from a
// thread of their own. Every fake sends its callbacks through a FakeCourier so
// that a test picks the moment; whatever the mode, the callback itself runs on
// the main thread (at the next MainThread::drain) and only while the caller's
// token is alive.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/services/Subscription.hpp"

namespace engine {

enum class FakeDelivery {
    Prompt,    // queued for the main thread at once
    Late,      // held until the test calls releaseLate()
    OffThread, // queued for the main thread from a worker thread
};

class FakeCourier {
public:
    void setMode(FakeDelivery mode);
    FakeDelivery mode() const;

    void send(const SubscriptionGuard& guard, std::function<void()> fn);
    // Queues everything held back, oldest first. Returns how many.
    size_t releaseLate();
    size_t heldCount() const;

private:
    struct Held {
        SubscriptionGuard guard;
        std::function<void()> fn;
    };
    mutable std::mutex mutex_;
    FakeDelivery mode_ = FakeDelivery::Prompt;
    std::vector<Held> held_;
};

} // namespace engine

/*
 * Routes a callback by the current mode: posted at once, posted from a short-lived worker, or
 * parked in held_ with its guard until releaseLate posts it. The mutex covers the mode and the
 * held list, not the posting.
 */
#include "platform/services/FakeCourier.hpp"

#include <thread>

namespace engine {

void FakeCourier::setMode(FakeDelivery mode) {
    std::lock_guard<std::mutex> lock(mutex_);
    mode_ = mode;
}

FakeDelivery FakeCourier::mode() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return mode_;
}

void FakeCourier::send(const SubscriptionGuard& guard, std::function<void()> fn) {
    // mode() has released the mutex by the time the Late case locks it again; std::mutex is not
    // recursive.
    FakeDelivery m = mode();
    switch (m) {
    case FakeDelivery::Prompt:
        guard.post(std::move(fn));
        break;
    case FakeDelivery::Late: {
        std::lock_guard<std::mutex> lock(mutex_);
        held_.push_back({guard, std::move(fn)});
        break;
    }
    case FakeDelivery::OffThread: {
        // Joined at once so that posting order stays the calling order.
        std::thread worker([&guard, &fn] { guard.post(std::move(fn)); });
        worker.join();
        break;
    }
    }
}

size_t FakeCourier::releaseLate() {
    std::vector<Held> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping empties held_ in one step, so a callback held during the posting below waits
        // for the next release.
        batch.swap(held_);
    }
    for (auto& h : batch) h.guard.post(std::move(h.fn));
    return batch.size();
}

size_t FakeCourier::heldCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return held_.size();
}

} // namespace engine

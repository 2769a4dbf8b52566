/*
 * Callbacks wait in one function-local static vector behind one mutex, and every access takes the
 * lock first.
 */
#include "platform/core/MainThread.hpp"

#include <mutex>
#include <vector>

namespace engine {
namespace {
std::mutex& queueMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
} // namespace

void MainThread::post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(queueMutex());
    queue().push_back(std::move(work));
}

int MainThread::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(queueMutex());
        // Swapping the queue into a local batch lets the callbacks run with the lock released. A
        // callback can then post more work without deadlocking on this non-recursive mutex.
        batch.swap(queue());
    }
    for (auto& w : batch) w();
    return static_cast<int>(batch.size());
}

size_t MainThread::pending() {
    std::lock_guard<std::mutex> lock(queueMutex());
    return queue().size();
}

void MainThread::clear() {
    std::lock_guard<std::mutex> lock(queueMutex());
    queue().clear();
}

} // namespace engine

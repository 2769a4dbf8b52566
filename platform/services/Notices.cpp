/*
 * Puts a message in a locked queue for the UI to drain and also posts it to the listeners, so one
 * already taken from the queue still reaches them.
 */
#include "platform/services/Notices.hpp"

#include "platform/core/Log.hpp"

namespace engine {

void Notices::post(const std::string& text) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(text);
    }
    // The queue lock is released by here, so logging and posting never hold it.
    Log::info("Notice: " + text);
    listeners_.post([text](const std::function<void(const std::string&)>& l) {
        if (l) l(text);
    });
}

std::vector<std::string> Notices::takeAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out(queue_.begin(), queue_.end());
    queue_.clear();
    return out;
}

size_t Notices::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

Subscription Notices::listen(std::function<void(const std::string&)> onNotice) {
    return listeners_.add(std::move(onNotice));
}

} // namespace engine

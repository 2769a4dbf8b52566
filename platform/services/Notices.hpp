#pragma once
// Short messages for the player that the UI shows as toasts.
//
// The desktop stand-ins have no system UI of their own, so they say what
// happened here ("Share text copied to the clipboard", a notification that
// came due). The queue keeps every notice until the UI takes it; listeners
// are told on the main thread as well.
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/ListenerSet.hpp"

namespace engine {

class Notices {
public:
    // Callable from any thread.
    void post(const std::string& text);
    // Everything posted so far, oldest first; the queue is then empty.
    std::vector<std::string> takeAll();
    size_t pending() const;
    Subscription listen(std::function<void(const std::string&)> onNotice);

private:
    mutable std::mutex mutex_;
    std::deque<std::string> queue_;
    ListenerSet<std::function<void(const std::string&)>> listeners_;
};

} // namespace engine

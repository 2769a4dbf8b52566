#pragma once
// One event of the social hub: a list of callbacks, each under its owner and
// handler name. subscribe appends; unsubscribe removes one callback with the
// same owner and handler; a raise calls the callbacks of that moment in
// subscription order, so a change made during a raise counts from the next.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/Image.hpp"

namespace game {

// A downloaded picture; null when its download failed.
using SocialPicture = std::shared_ptr<const engine::Image>;

template <class Signature>
class SocialEvent;

template <class... Args>
class SocialEvent<void(Args...)> {
public:
    using Callback = std::function<void(Args...)>;

    void subscribe(const void* owner, const char* handler, Callback callback) {
        entries_.push_back({owner, handler, std::move(callback)});
    }
    void unsubscribe(const void* owner, const char* handler) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.owner == owner && std::string(e.handler) == handler; });
        if (it != entries_.end()) entries_.erase(it);
    }
    size_t subscriberCount() const { return entries_.size(); }
    void raise(Args... args) const {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) e.callback(args...);
    }
    void clear() { entries_.clear(); }

private:
    struct Entry {
        const void* owner;
        const char* handler;
        Callback callback;
    };
    std::vector<Entry> entries_;
};

} // namespace game

#pragma once
// A close event of the ads hub. The hub lives for the whole process while
// its listeners are scene components, so a handler added with its owner is
// skipped and dropped once that owner is gone: a late close never reaches a
// destroyed object. Handlers usually remove themselves when they have run.
#include <functional>
#include <map>

#include "platform/core/Component.hpp"

namespace game {

class AdEvent {
public:
    // Returns the key that remove() takes (never 0).
    int add(std::function<void()> handler) { return add(engine::Ref<engine::Component>(), std::move(handler)); }
    int add(engine::Ref<engine::Component> owner, std::function<void()> handler) {
        handlers_[next_] = {std::move(owner), owner.rawUnchecked() != nullptr, std::move(handler)};
        return next_++;
    }
    void remove(int key) { handlers_.erase(key); }
    bool empty() const { return handlers_.empty(); }
    size_t size() const { return handlers_.size(); }

    // Runs every handler once, in the order they were added; a handler may
    // add or remove handlers while it runs.
    void raise() {
        const auto handlers = handlers_;
        for (const auto& [key, h] : handlers) {
            if (!handlers_.count(key)) continue;
            if (h.owned && !h.owner) {
                handlers_.erase(key);
                continue;
            }
            if (h.fn) h.fn();
        }
    }

private:
    struct Handler {
        engine::Ref<engine::Component> owner;
        bool owned = false;
        std::function<void()> fn;
    };
    std::map<int, Handler> handlers_;
    int next_ = 1;
};

} // namespace game

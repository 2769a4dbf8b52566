/*
 * Keeps named calls on objects and C++ listeners in two lists and, on firing, runs through copies
 * of both.
 */
#include "platform/ui/EventBindings.hpp"

#include "platform/core/SceneObject.hpp"

namespace engine {

void EventBindings::add(SceneObject* target, std::string method, std::any argument) {
    bindings_.push_back({Ref<SceneObject>(target), std::move(method), std::move(argument)});
}

int EventBindings::addListener(std::function<void()> listener) {
    // Ids keep rising, also across clear(), so an old id does not match a later listener.
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void EventBindings::removeListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->first == id) {
            listeners_.erase(it);
            return;
        }
}

void EventBindings::clear() {
    bindings_.clear();
    listeners_.clear();
}

void EventBindings::fire() const {
    // Copies: a handler may rewire the widget or destroy it.
    const auto bindings = bindings_;
    const auto listeners = listeners_;
    // Every binding is sent before the first listener runs, whichever was added first.
    for (const MethodBinding& b : bindings)
        if (SceneObject* t = b.target.get()) t->sendMessage(b.method, b.argument);
    // Calling an empty std::function would throw.
    for (const auto& l : listeners)
        if (l.second) l.second();
}

} // namespace engine

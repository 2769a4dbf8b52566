#pragma once
// What a widget does when it fires (a click, a value change): call methods by
// name on target objects (SceneObject::sendMessage, so a misspelt or missing
// handler is logged) and run C++ listeners, in the order they were added.
// A target that is gone is skipped. Changes made while firing apply from the
// next firing.
#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Object.hpp"

namespace engine {

class SceneObject;

struct MethodBinding {
    Ref<SceneObject> target;
    std::string method;
    std::any argument;
};

class EventBindings {
public:
    void add(SceneObject* target, std::string method, std::any argument = {});
    // Returns an id for removeListener.
    int addListener(std::function<void()> listener);
    void removeListener(int id);
    void clear();
    bool empty() const { return bindings_.empty() && listeners_.empty(); }
    const std::vector<MethodBinding>& bindings() const { return bindings_; }
    void fire() const;

private:
    std::vector<MethodBinding> bindings_;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
};

} // namespace engine

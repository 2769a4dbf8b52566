/*
 * Joins an object's own state to the hierarchy kept by its Transform and to the Engine, which is
 * told about activation changes and new components. Parent and child questions go through the
 * transform, and activity and scene are worked out by walking up the parents on each call.
 * Messages run component code that may change the object, so those loops guard against it.
 */
#include "platform/core/SceneObject.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(this) {}

SceneObject::~SceneObject() = default;

void SceneObject::setParent(SceneObject* parent, bool worldPositionStays) {
    transform_.setParent(parent ? &parent->transform_ : nullptr, worldPositionStays);
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->transform_.parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be read before the flag flips, since the engine is given the earlier state. Under an
    // inactive parent it is false, and turning this object on leaves it inactive in the hierarchy.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    Engine::get().setActiveChanged(this, was);
}

// Only the root's scene_ counts; a child's own value is ignored while it has a parent.
int SceneObject::sceneId() const {
    const SceneObject* o = this;
    while (o->transform_.parent_) o = o->transform_.parent_;
    return o->scene_;
}

void SceneObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Owner, list and marks are all set before the engine hears of the component, so lookups
    // already find it then.
    raw->owner_ = this;
    components_.push_back(std::move(c));
    marks_ |= raw->lookupMarks();
    Engine::get().onComponentAttached(raw);
}

unsigned SceneObject::marksOf(const Component* c) { return c->lookupMarks(); }

// Rebuilt from nothing because several components may claim the same bit, so one component's bits
// cannot simply be cleared.
void SceneObject::recountMarks() {
    marks_ = 0;
    for (auto& c : components_) marks_ |= c->lookupMarks();
}

Component* SceneObject::getComponentByClass(const std::string& className) const {
    for (auto& c : components_)
        if (c->className() == className) return c.get();
    return nullptr;
}

SceneObject* SceneObject::findChild(const std::string& path) const {
    Transform* t = transform_.find(path);
    return t ? t->gameObject() : nullptr;
}

SceneObject* SceneObject::child(int index) const {
    Transform* t = transform_.child(index);
    return t ? t->gameObject() : nullptr;
}

bool SceneObject::sendMessage(const std::string& method, const std::any& argument, bool requireReceiver) {
    bool handled = false;
    Ref<SceneObject> self(this);
    // A handler may add components or free this object. Indexing with a fresh size each pass
    // survives growth of the list, and self is tested after i < size() on later passes, ending the
    // loop once the handle is gone.
    for (size_t i = 0; i < components_.size() && self; ++i) {
        Ref<Component> c(components_[i].get());
        if (c->callMethod(method, argument)) handled = true;
    }
    if (!handled && requireReceiver) Log::warning("SendMessage " + method + " has no receiver!");
    return handled;
}

void SceneObject::broadcastMessage(const std::string& method, const std::any& argument) {
    sendMessage(method, argument, false);
    // Iterates over a copy, because a handler that reparents a child would change the live list
    // mid-loop.
    const auto kids = transform_.children_;
    for (SceneObject* k : kids) k->broadcastMessage(method, argument);
}

} // namespace engine

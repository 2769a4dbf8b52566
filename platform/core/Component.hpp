#pragma once
// Behaviour attached to a scene object.
//
// Life-cycle, in order (see Engine.hpp for the frame):
//   awake      once, when the object is first active (created active, or first shown);
//              inside addComponent, or after a scene build or instantiate has finished
//              building all its objects (so siblings can be looked up);
//   onEnable   after awake and on every later activation or re-enable;
//   start      once, before the first update, in creation order; for a hidden object
//              only when it is first shown;
//   update, lateUpdate   every frame while active and enabled;
//   onDisable  on every deactivation or disable, and before onDestroy;
//   onDestroy  when the object is freed at the end of the frame;
//   onApplicationPause(bool) when the game goes to the background or comes back;
//   onApplicationQuit when the run is ending (the window closed, the process
//              told to stop), before any object is destroyed.
// Within one object, callbacks run in the order the components were added.
#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Object.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/SmallBlocks.hpp"

namespace engine {

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The engine stops calling an update a class leaves as this no-op (it
    // notes the first call), so a frame visits only components that work.
    // An override therefore never calls these two: doing so would mark the
    // component idle and its own update would stop with the base's.
    virtual void update() { keepsBaseUpdate_ = true; }
    virtual void lateUpdate() { keepsBaseLateUpdate_ = true; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool paused) {}
    virtual void onApplicationQuit() {}

    // A copy of this component on another object (used when an object is
    // cloned). Components that can be cloned derive from Cloneable<T>.
    virtual Component* cloneInto(SceneObject& target) const;

    SceneObject* gameObject() const { return owner_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool hasStarted() const { return started_; }
    // Retired by a destroy: no more callbacks, freed at the end of the frame.
    bool isDestroyed() const { return destroyed_; }

    // Bits naming this component's class for SceneObject::getMarkedComponent;
    // each bit is handed out by the one class that claims it (none by default),
    // and a class derived from it keeps the bit (an override adds to its base's).
    virtual unsigned lookupMarks() const { return 0; }

    // The runtime class name, without namespaces ("GameManager").
    std::string className() const;

    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;

    // --- routines
    RoutineHandle startRoutine(Routine routine);
    // Starts the routine registered under `name`, passing `argument`.
    RoutineHandle startRoutine(const std::string& name, std::any argument = {});
    // Stops the routines this component started by that name; a no-op when none runs.
    void stopRoutine(const std::string& name);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();
    void registerRoutine(const std::string& name, NamedRoutine factory);

    // --- methods by name (messages, invokes, button bindings, tween completions)
    void registerMethod(const std::string& name, std::function<void(const std::any&)> method);
    void registerMethod(const std::string& name, std::function<void()> method);
    bool hasMethod(const std::string& name) const { return methods_.count(name) != 0; }
    // Calls the method if this component has it; returns whether it did.
    bool callMethod(const std::string& name, const std::any& argument = {});

    void invoke(const std::string& method, float delaySeconds);
    void invokeRepeating(const std::string& method, float delaySeconds, float repeatSeconds);
    void cancelInvoke(const std::string& method);
    void cancelInvoke();
    bool isInvoking(const std::string& method) const;
    bool isInvoking() const;

protected:
    // Copies keep the settings of the original but none of its live state.
    Component(const Component& o) : Object(o), enabled_(o.enabled_), methods_(), routines_() {}

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool enableCalled_ = false; // onEnable ran and no onDisable since
    bool destroyed_ = false;
    bool keepsBaseUpdate_ = false;
    bool keepsBaseLateUpdate_ = false;
    bool routinesStarted_ = false; // some routine ran for it: only then has a stop of them all anything to look for
    // Every button and panel registers a few: a map's build adds a thousand nodes.
    template <class V>
    using ByName = std::map<std::string, V, std::less<std::string>, blocks::Allocator<std::pair<const std::string, V>>>;
    ByName<std::function<void(const std::any&)>> methods_;
    ByName<NamedRoutine> routines_;
};

// Gives a component a cloneInto() by copy construction.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    Component* cloneInto(SceneObject& target) const override;
};


namespace detail {
// A component's class fixes whether it is a T and where its T part lies, so
// the answer of one dynamic_cast holds for every component of that class. A
// failed cast walks the whole class tree and most lookups fail on most of an
// object's components: building a scene asks thousands of them. A few
// classes per T are kept, per thread, placed by the address of their type
// record (one per class), two at a place: two classes whose records meet at
// one place (where the linker put them decides it) are both kept, so an
// object's parts looked through in turn, over and over, are asked of once.
// A third that meets them there pushes out the one asked of least lately.
template <class T>
T* componentAs(Component* c) {
    struct Seen {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool is = false;
    };
    constexpr std::uintptr_t kPlaces = 16;
    thread_local Seen seen[kPlaces][2];
    const std::type_info* type = &typeid(*c);
    const auto key = reinterpret_cast<std::uintptr_t>(type);
    Seen* place = seen[((key >> 4) ^ (key >> 10)) & (kPlaces - 1)];
    if (place[0].type != type) {
        if (place[1].type != type) {
            T* t = dynamic_cast<T*>(c);
            place[1] = place[0];
            place[0] = {type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0, t != nullptr};
            return t;
        }
        std::swap(place[0], place[1]);
    }
    return place[0].is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + place[0].offset) : nullptr;
}
} // namespace detail

template <class T> T* Component::getComponent() const { return owner_->getComponent<T>(); }
template <class T> std::vector<T*> Component::getComponents() const { return owner_->getComponents<T>(); }

template <class Derived, class Base>
Component* Cloneable<Derived, Base>::cloneInto(SceneObject& target) const {
    return target.addComponentCopy(static_cast<const Derived&>(*this));
}

} // namespace engine

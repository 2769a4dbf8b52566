#pragma once
// A scene object: name, tag, active flag, transform and an ordered list of components.
//
// Objects are created through Engine (Engine::create) and owned by it.
// Activation: activeSelf is the object's own flag; activeInHierarchy also
// needs every ancestor active. Components see onEnable/onDisable whenever
// activeInHierarchy changes.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.hpp"
#include "platform/core/Transform.hpp"

namespace engine {

class Component;
class Engine;

namespace detail {
// dynamic_cast<T*>(c), remembered per class (Component.hpp).
template <class T>
T* componentAs(Component* c);
} // namespace detail

class SceneObject : public Object {
public:
    explicit SceneObject(std::string name);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const { return transform_.parent_; }
    // Parents keep world position by default; pass false to keep the local values.
    void setParent(SceneObject* parent, bool worldPositionStays = true);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // True from destroy() until the object is freed at the end of the frame.
    bool isDestroying() const { return destroying_; }
    // The scene the object belongs to; -1 when it survives scene loads.
    int sceneId() const;
    bool isPersistent() const { return sceneId() == -1; }

    // --- components
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* addComponentCopy(const T& original) {
        auto c = std::unique_ptr<T>(new T(original));
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    // The first component that is a T (base classes count), or nullptr.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = detail::componentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = detail::componentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive descendants only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (SceneObject* ch : transform_.children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent())
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    // getComponent<T>() for a class that claims `mark` (Component::lookupMarks),
    // without a dynamic_cast: only T and the classes derived from it claim the
    // mark, so the first component claiming it is the first T. That matters on
    // paths walked for every widget drawn, every frame.
    template <class T>
    T* getMarkedComponent(unsigned mark) const {
        if (!(marks_ & mark)) return nullptr;
        for (auto& c : components_)
            if (marksOf(c.get()) & mark) return static_cast<T*>(c.get());
        return nullptr;
    }
    // The first component whose runtime class name is `className`.
    Component* getComponentByClass(const std::string& className) const;
    const blocks::Vector<std::unique_ptr<Component>>& components() const { return components_; }
    int componentCount() const { return static_cast<int>(components_.size()); }

    // --- children by name or path (inactive ones included)
    SceneObject* findChild(const std::string& path) const;
    SceneObject* child(int index) const;
    int childCount() const { return transform_.childCount(); }

    // Calls `method` on every component of this object that has it.
    // Logs a warning when none does and a receiver is required.
    bool sendMessage(const std::string& method, const std::any& argument = {}, bool requireReceiver = true);
    // The same on this object and all its descendants.
    void broadcastMessage(const std::string& method, const std::any& argument = {});

private:
    friend class Engine;
    friend class Transform;
    void attach(std::unique_ptr<Component> c);
    void recountMarks();
    static unsigned marksOf(const Component* c);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = detail::componentAs<T>(c.get())) out.push_back(t);
        for (SceneObject* ch : transform_.children_) ch->collectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
    int scene_ = 0;
    Transform transform_;
    blocks::Vector<std::unique_ptr<Component>> components_;
    unsigned marks_ = 0; // the lookup marks of the components attached
};

} // namespace engine

#include "platform/core/Component.hpp"

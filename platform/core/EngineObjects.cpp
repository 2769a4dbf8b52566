// The engine's object store: creation, activation, lookup and destruction of
// scene objects and their components.
#include "platform/core/Engine.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"

namespace engine {

// ---------------------------------------------------------------- objects

SceneObject* Engine::create(const std::string& name, SceneObject* parent) {
    auto o = std::make_unique<SceneObject>(name);
    SceneObject* raw = o.get();
    raw->scene_ = active_.id;
    objects_.push_back(std::move(o));
    if (parent) raw->transform_.setParent(&parent->transform_, false);
    return raw;
}

void Engine::onComponentAttached(Component* c) {
    components_.push_back(c);
    unstarted_.push_back(c);
    updaters_.push_back(c);
    lateUpdaters_.push_back(c);
    wake(c);
}

void Engine::wake(Component* c) {
    if (c->destroyed_ || !c->owner_->activeInHierarchy()) return;
    if (batchDepth_ > 0) {
        batchQueue_.push_back(c);
        return;
    }
    // Its memory stays until the frame's end, so its token can be read without a handle's count.
    const LifeToken* token = c->lifeToken().get();
    if (!c->awakened_) {
        c->awakened_ = true;
        c->awake();
    }
    if (token->alive && !c->destroyed_ && c->enabled_ && !c->enableCalled_ && c->owner_->activeInHierarchy()) {
        c->enableCalled_ = true;
        startsDue_ = startsDue_ || !c->started_;
        c->onEnable();
    }
}

void Engine::beginBatch() { ++batchDepth_; }

void Engine::endBatch() {
    if (batchDepth_ == 0) return;
    if (--batchDepth_ > 0) return;
    std::vector<Component*> queue;
    queue.swap(batchQueue_);
    // Components may be freed only at the end of a frame, never inside a
    // batch, so the queued pointers are still valid here.
    for (Component* c : queue) wake(c);
}

void Engine::setActiveChanged(SceneObject* o, bool wasActive) {
    const bool now = o->activeInHierarchy();
    if (now == wasActive) return;
    if (now)
        activateSubtree(o);
    else
        deactivateSubtree(o, true);
}

void Engine::activateSubtree(SceneObject* o) {
    if (!o->activeSelf_ || o->destroying_) return;
    for (size_t i = 0; i < o->components_.size(); ++i) wake(o->components_[i].get());
    const auto kids = o->transform_.children_;
    for (SceneObject* k : kids) activateSubtree(k);
}

void Engine::deactivateSubtree(SceneObject* o, bool root) {
    // The root has just been switched off itself; below it, an object that was
    // already off saw no enable and gets no disable.
    if (!root && !o->activeSelf_) return;
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        stopAllRoutines(c);
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->onDisable();
        }
    }
    const auto kids = o->transform_.children_;
    for (SceneObject* k : kids) deactivateSubtree(k, false);
}

void Engine::setComponentEnabled(Component* c, bool enabled) {
    if (enabled) {
        wake(c);
    } else if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->onDisable();
    }
}

void Engine::destroy(SceneObject* object, float delay) {
    if (!object) return;
    if (delay <= 0) object->destroying_ = true;
    destroys_.push_back({Ref<SceneObject>(object), nullptr, Time::time() + std::max(0.f, delay)});
}

void Engine::destroy(Component* component, float delay) {
    if (!component) return;
    destroys_.push_back({nullptr, Ref<Component>(component), Time::time() + std::max(0.f, delay)});
}

void Engine::dontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    SceneObject* root = object->transform_.root()->gameObject();
    if (root != object) Log::warning("dontDestroyOnLoad only works for root objects; keeping the root of " + object->name());
    root->scene_ = -1;
}

std::vector<SceneObject*> Engine::rootObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->transform_.parent_ && !o->destroying_) out.push_back(o.get());
    return out;
}

SceneObject* Engine::find(const std::string& nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        const std::string rootName = nameOrPath.substr(0, slash);
        for (auto& o : objects_) {
            if (o->transform_.parent_ || o->name_ != rootName || !o->activeSelf_) continue;
            if (SceneObject* c = o->findChild(nameOrPath.substr(slash + 1)); c && c->activeInHierarchy()) return c;
        }
        return nullptr;
    }
    for (auto& o : objects_)
        if (o->name_ == nameOrPath && !o->destroying_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}

SceneObject* Engine::findWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (o->tag_ == tag && !o->destroying_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Engine::findAllWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o->tag_ == tag && !o->destroying_ && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}


// ---------------------------------------------------------------- destruction

void Engine::runDestroys() {
    for (int pass = 0; pass < 16 && !destroys_.empty(); ++pass) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& d : destroys_) (Time::time() + kTimeEpsilon >= d.due ? due : later).push_back(d);
        destroys_.swap(later);
        if (due.empty()) break;
        for (auto& d : due) {
            if (SceneObject* o = d.object.get()) {
                freeObject(o);
            } else if (Component* c = d.component.get()) {
                freeComponent(c);
            }
        }
        purge();
    }
}

static void collectSubtree(SceneObject* o, std::vector<SceneObject*>& out) {
    out.push_back(o);
    for (SceneObject* k : o->transform().children()) collectSubtree(k, out);
}

void Engine::freeObject(SceneObject* root) {
    // The list is kept from one call to the next: a scene change frees every
    // root of the old scene in turn, thousands of objects in all.
    std::vector<SceneObject*> subtree;
    subtree.swap(subtreeSpare_);
    subtree.clear();
    collectSubtree(root, subtree);
    for (SceneObject* o : subtree) o->destroying_ = true;
    for (SceneObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) retire(o->components_[i].get());
    }
    if (SceneObject* p = root->transform_.parent_) {
        auto& sib = p->transform_.children_;
        sib.erase(std::remove(sib.begin(), sib.end(), root), sib.end());
        root->transform_.parent_ = nullptr;
    }
    purgeNeeded_ = true;
    subtree.clear();
    subtreeSpare_.swap(subtree);
}

void Engine::retire(Component* c) {
    if (c->destroyed_) return;
    stopAllRoutines(c);
    cancelInvokes(c, {}, true);
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->onDisable();
    }
    if (c->awakened_) c->onDestroy();
    c->destroyed_ = true;
    stopAllRoutines(c); // onDestroy may have started some
}

void Engine::freeComponent(Component* c) {
    if (c->destroyed_) return;
    retire(c);
    forgetComponent(c);
    SceneObject* owner = c->owner_;
    auto& list = owner->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
    owner->recountMarks();
}

void Engine::forgetComponent(Component* c) {
    for (auto* list : {&components_, &unstarted_, &updaters_, &lateUpdaters_})
        list->erase(std::remove(list->begin(), list->end(), c), list->end());
}

void Engine::purge(bool retiredScene) {
    const auto gone = [](Component* c) { return c->destroyed_; };
    for (auto* list : {&components_, &unstarted_, &updaters_, &lateUpdaters_})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    batchQueue_.erase(std::remove_if(batchQueue_.begin(), batchQueue_.end(), [](Component* c) { return c->destroyed_; }),
                      batchQueue_.end());
    // Children of freed objects were detached with them; free every marked
    // object. The ones that stay keep their order, moved up in place. The
    // list is kept from one purge to the next: a scene change marks thousands.
    std::vector<std::unique_ptr<SceneObject>> dead;
    dead.swap(deadSpare_);
    auto keep = [](const std::unique_ptr<SceneObject>& o) {
        if (!o->destroying_) return true;
        for (auto& c : o->components_)
            if (!c->destroyed_) return true; // destroy requested with a delay that has not run out
        return false;
    };
    size_t kept = 0;
    for (auto& o : objects_) {
        if (keep(o)) {
            if (&objects_[kept] != &o) objects_[kept] = std::move(o);
            ++kept;
        } else {
            if (dead.empty()) dead.reserve(objects_.size() - kept);
            dead.push_back(std::move(o));
        }
    }
    objects_.resize(kept);
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& s) { return s->done; }), routines_.end());
    if (retiredScene) keepRetired(dead);
    dead.clear(); // frees what was not retired
    deadSpare_.swap(dead);
}

void Engine::keepRetired(std::vector<std::unique_ptr<SceneObject>>& dead) {
    retired_.erase(retired_.begin(), retired_.begin() + std::ptrdiff_t(retiredFront_));
    retiredFront_ = 0;
    retiredWait_ = 1;
    retired_.reserve(retired_.size() + dead.size());
    for (auto& o : dead) {
        // Every handle reads as gone now, as it would had the object been freed.
        o->markGone();
        for (auto& c : o->components_) c->markGone();
        retired_.push_back(std::move(o));
    }
}

void Engine::releaseRetired(size_t budget) {
    // In the order they were made, as a purge frees them: a parent before its children.
    const size_t end = std::min(retired_.size(), retiredFront_ + budget);
    for (; retiredFront_ < end; ++retiredFront_) retired_[retiredFront_].reset();
    if (retiredFront_ == retired_.size()) {
        retired_.clear();
        retiredFront_ = 0;
    }
}

void Engine::destroyAll() {
    std::vector<SceneObject*> roots;
    for (auto& o : objects_)
        if (!o->transform_.parent_) roots.push_back(o.get());
    for (SceneObject* r : roots) freeObject(r);
    for (auto& o : objects_) {
        o->destroying_ = true;
        for (auto& c : o->components_) c->destroyed_ = true;
    }
    purge();
    objects_.clear();
    releaseRetired(retired_.size());
    for (auto* list : {&components_, &unstarted_, &updaters_, &lateUpdaters_, &frameList_}) list->clear();
    routines_.clear();
    invokes_.clear();
    destroys_.clear();
    batchQueue_.clear();
}

} // namespace engine

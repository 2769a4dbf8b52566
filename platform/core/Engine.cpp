#include "platform/core/Engine.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/core/MainThread.hpp"
#include "platform/core/Time.hpp"

namespace engine {

namespace detail {
extern bool g_inEndOfFramePass;
}

namespace {
Engine* g_engine = nullptr;
constexpr double kTimeEpsilon = 1e-6;
} // namespace

Engine::Engine() {
    if (g_engine) Log::error("A second engine was created; the newest one is used");
    g_engine = this;
    active_ = {nextSceneId_++, "", -1};
}

Engine::~Engine() {
    destroyAll();
    if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::get() {
    if (!g_engine) {
        Log::error("No engine is running");
        std::abort();
    }
    return *g_engine;
}

bool Engine::exists() { return g_engine != nullptr; }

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
    c->creationOrder_ = nextComponentOrder_++;
    components_.push_back(c);
    wake(c);
}

void Engine::wake(Component* c) {
    if (c->destroyed_ || !c->owner_->activeInHierarchy()) return;
    if (batchDepth_ > 0) {
        batchQueue_.push_back(c);
        return;
    }
    Ref<Component> guard(c);
    if (!c->awakened_) {
        c->awakened_ = true;
        c->awake();
    }
    if (guard && !c->destroyed_ && c->enabled_ && !c->enableCalled_ && c->owner_->activeInHierarchy()) {
        c->enableCalled_ = true;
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

// ---------------------------------------------------------------- templates

void Engine::registerTemplate(const std::string& path, TemplateFactory factory) {
    for (auto& t : templates_)
        if (t.first == path) {
            t.second = std::move(factory);
            return;
        }
    templates_.emplace_back(path, std::move(factory));
}

bool Engine::hasTemplate(const std::string& path) const {
    return std::any_of(templates_.begin(), templates_.end(), [&](auto& t) { return t.first == path; });
}

SceneObject* Engine::instantiate(const std::string& path, SceneObject* parent) {
    for (auto& t : templates_) {
        if (t.first != path) continue;
        auto factory = t.second;
        beginBatch();
        SceneObject* root = factory(parent);
        endBatch();
        return root;
    }
    Log::error("The template '" + path + "' you want to instantiate is not registered");
    return nullptr;
}

SceneObject* Engine::instantiate(SceneObject* original, SceneObject* parent) {
    if (!original) {
        Log::error("The object you want to instantiate is null.");
        return nullptr;
    }
    beginBatch();
    SceneObject* root = cloneTree(original, parent);
    root->setName(original->name() + "(Clone)");
    root->activeSelf_ = true;
    endBatch();
    return root;
}

SceneObject* Engine::cloneTree(SceneObject* original, SceneObject* parent) {
    SceneObject* copy = create(original->name(), nullptr);
    copy->tag_ = original->tag_;
    copy->layer_ = original->layer_;
    copy->activeSelf_ = original->activeSelf_;
    if (parent) copy->transform_.setParent(&parent->transform_, false);
    copy->transform_.localPosition_ = original->transform_.localPosition_;
    copy->transform_.localEuler_ = original->transform_.localEuler_;
    copy->transform_.localScale_ = original->transform_.localScale_;
    for (size_t i = 0; i < original->components_.size(); ++i) original->components_[i]->cloneInto(*copy);
    const auto kids = original->transform_.children_;
    for (SceneObject* k : kids) cloneTree(k, copy);
    return copy;
}

// ---------------------------------------------------------------- scenes

void Engine::registerScene(const std::string& name, int buildIndex, SceneBuilder builder) {
    for (auto& s : scenes_)
        if (s.name == name) {
            s.buildIndex = buildIndex;
            s.builder = std::move(builder);
            return;
        }
    scenes_.push_back({name, buildIndex, std::move(builder)});
}

bool Engine::hasScene(const std::string& name) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.name == name; });
}

std::string Engine::sceneNameAt(int buildIndex) const {
    for (auto& s : scenes_)
        if (s.buildIndex == buildIndex) return s.name;
    return {};
}

void Engine::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        Log::error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return;
    }
    pendingScene_ = name;
}

void Engine::loadScene(int buildIndex) {
    const std::string name = sceneNameAt(buildIndex);
    if (name.empty()) {
        Log::error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it is not registered");
        return;
    }
    loadScene(name);
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncLoad>();
    op->sceneName = name;
    if (!hasScene(name)) {
        Log::error("Scene '" + name + "' couldn't be loaded because it is not registered");
        op->done_ = true;
        return op;
    }
    asyncLoad_ = op;
    return op;
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(int buildIndex) { return loadSceneAsync(sceneNameAt(buildIndex)); }

bool Engine::loadSceneNow(const std::string& name) {
    if (!hasScene(name)) {
        Log::error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return false;
    }
    pendingScene_ = name;
    applySceneChange();
    return true;
}

void Engine::onSceneLoaded(std::function<void(const SceneInfo&)> listener) { sceneListeners_.push_back(std::move(listener)); }

void Engine::applySceneChange() {
    std::string next;
    std::shared_ptr<AsyncLoad> op;
    if (!pendingScene_.empty()) {
        next = pendingScene_;
        pendingScene_.clear();
    } else if (asyncLoad_) {
        if (asyncLoad_->progress_ < 0.9f) {
            asyncLoad_->progress_ = 0.9f;
            return;
        }
        if (!asyncLoad_->allowSceneActivation) return;
        op = asyncLoad_;
        asyncLoad_.reset();
        next = op->sceneName;
    } else {
        return;
    }
    // Unload every object of the old scene; persistent ones stay.
    std::vector<SceneObject*> roots;
    for (auto& o : objects_)
        if (!o->transform_.parent_ && o->scene_ != -1) roots.push_back(o.get());
    for (SceneObject* r : roots) freeObject(r);
    purge();
    buildScene(next);
    if (op) {
        op->progress_ = 1;
        op->done_ = true;
    }
}

void Engine::buildScene(const std::string& name) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.name == name; });
    if (it == scenes_.end()) return;
    active_ = {nextSceneId_++, it->name, it->buildIndex};
    auto builder = it->builder;
    beginBatch();
    builder();
    endBatch();
    const auto listeners = sceneListeners_;
    for (auto& l : listeners) l(active_);
}

// ---------------------------------------------------------------- frame

void Engine::addPhaseHook(FramePhase phase, std::function<void()> hook) { hooks_[static_cast<int>(phase)].push_back(std::move(hook)); }

static void runHooks(std::vector<std::function<void()>>& hooks) {
    for (size_t i = 0; i < hooks.size(); ++i) {
        auto h = hooks[i];
        h();
    }
}

void Engine::step(double realSeconds) {
    inStep_ = true;
    Time::advance(realSeconds);
    MainThread::drain();
    runHooks(hooks_[static_cast<int>(FramePhase::Input)]);
    runStarts();
    {
        const auto snapshot = components_;
        for (Component* c : snapshot)
            if (c->started_ && c->enableCalled_ && !c->destroyed_) c->update();
    }
    runRoutines(false);
    runInvokes();
    runHooks(hooks_[static_cast<int>(FramePhase::Tweens)]);
    {
        const auto snapshot = components_;
        for (Component* c : snapshot)
            if (c->started_ && c->enableCalled_ && !c->destroyed_) c->lateUpdate();
    }
    runHooks(hooks_[static_cast<int>(FramePhase::Draw)]);
    runRoutines(true);
    runDestroys();
    runHooks(hooks_[static_cast<int>(FramePhase::AfterFrame)]);
    applySceneChange();
    inStep_ = false;
}

void Engine::runStarts() {
    const auto snapshot = components_;
    for (Component* c : snapshot) {
        if (c->destroyed_ || c->started_ || !c->awakened_ || !c->enableCalled_) continue;
        c->started_ = true;
        c->start();
    }
}

void Engine::sendApplicationPause(bool paused) {
    const auto snapshot = components_;
    for (Component* c : snapshot)
        if (!c->destroyed_ && c->awakened_) c->onApplicationPause(paused);
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::startRoutine(Component* owner, Routine routine, const std::string& name) {
    if (!routine.valid()) return {};
    if (!owner || owner->destroyed_ || !owner->gameObject()->activeInHierarchy()) {
        Log::warning("Coroutine couldn't be started because the game object '" +
                     (owner ? owner->gameObject()->name() : std::string("null")) + "' is inactive!");
        return {};
    }
    auto s = std::make_shared<RoutineState>();
    s->handle = routine.release();
    s->owner = Ref<Component>(owner);
    s->name = name;
    s->sequence = nextRoutineSequence_++;
    routines_.push_back(s);
    resume(s);
    return RoutineHandle(s);
}

void Engine::resume(const std::shared_ptr<RoutineState>& s) {
    if (s->done || s->running) return;
    s->running = true;
    s->handle.promise().wait = WaitSpec{};
    s->handle.resume();
    s->running = false;
    finishIfDone(s);
}

void Engine::finishIfDone(const std::shared_ptr<RoutineState>& s) {
    if (s->running) return;
    if (!s->done && s->handle && !s->handle.done()) return;
    s->done = true;
    if (s->handle) {
        auto h = s->handle;
        s->handle = {};
        h.destroy();
    }
    purgeNeeded_ = true;
}

void Engine::stopRoutine(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->done) return;
    s->done = true;
    finishIfDone(s);
}

void Engine::stopRoutines(Component* owner, const std::string& name) {
    const auto snapshot = routines_;
    for (auto& s : snapshot)
        if (!s->done && s->owner.rawUnchecked() == owner && !s->name.empty() && s->name == name) stopRoutine(s);
}

void Engine::stopAllRoutines(Component* owner) {
    const auto snapshot = routines_;
    for (auto& s : snapshot)
        if (!s->done && s->owner.rawUnchecked() == owner) stopRoutine(s);
}

size_t Engine::runningRoutineCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->done; }));
}

bool Engine::waitOver(const WaitSpec& w, bool endOfFrame) const {
    const int64_t frame = Time::frameCount();
    if (endOfFrame) return w.kind == WaitKind::EndOfFrame && (frame > w.issuedFrame || w.deadline == 0);
    switch (w.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame: return frame > w.issuedFrame;
    case WaitKind::ScaledSeconds: return frame > w.issuedFrame && Time::time() + kTimeEpsilon >= w.deadline;
    case WaitKind::RealSeconds: return frame > w.issuedFrame && Time::unscaledTime() + kTimeEpsilon >= w.deadline;
    case WaitKind::EndOfFrame: return false;
    case WaitKind::Until: return frame > w.issuedFrame && (!w.until || w.until());
    case WaitKind::Routine: return !w.target || w.target->done;
    }
    return false;
}

void Engine::runRoutines(bool endOfFrame) {
    detail::g_inEndOfFramePass = endOfFrame;
    const auto snapshot = routines_;
    for (auto& s : snapshot) {
        if (s->done) continue;
        if (!s->owner) {
            stopRoutine(s);
            continue;
        }
        if (waitOver(s->handle.promise().wait, endOfFrame)) resume(s);
    }
    detail::g_inEndOfFramePass = false;
    if (purgeNeeded_) {
        routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& s) { return s->done; }), routines_.end());
        purgeNeeded_ = false;
    }
}

// ---------------------------------------------------------------- invokes

void Engine::addInvoke(Component* owner, const std::string& method, float delay, float repeat) {
    invokes_.push_back({Ref<Component>(owner), method, Time::time() + std::max(0.f, delay), repeat, Time::frameCount()});
}

void Engine::cancelInvokes(Component* owner, const std::string& method, bool all) {
    for (auto& i : invokes_)
        if (i.owner.rawUnchecked() == owner && (all || i.method == method)) i.cancelled = true;
}

bool Engine::hasInvoke(const Component* owner, const std::string& method, bool any) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& i) {
        return !i.cancelled && i.owner && i.owner.rawUnchecked() == owner && (any || i.method == method);
    });
}

void Engine::runInvokes() {
    const int64_t frame = Time::frameCount();
    const size_t count = invokes_.size();
    for (size_t idx = 0; idx < count; ++idx) {
        if (invokes_[idx].cancelled) continue;
        if (!invokes_[idx].owner) {
            invokes_[idx].cancelled = true;
            continue;
        }
        if (frame <= invokes_[idx].issuedFrame || Time::time() + kTimeEpsilon < invokes_[idx].due) continue;
        Component* owner = invokes_[idx].owner.get();
        const std::string method = invokes_[idx].method;
        if (invokes_[idx].repeat > 0) {
            invokes_[idx].due += invokes_[idx].repeat;
            invokes_[idx].issuedFrame = frame;
        } else {
            invokes_[idx].cancelled = true;
        }
        if (!owner->callMethod(method, {}))
            Log::warning("Trying to Invoke method: " + owner->className() + "." + method + " couldn't be called.");
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const Invoke& i) { return i.cancelled; }), invokes_.end());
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
    std::vector<SceneObject*> subtree;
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
    components_.erase(std::remove(components_.begin(), components_.end(), c), components_.end());
    auto& list = c->owner_->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
}

void Engine::purge() {
    components_.erase(std::remove_if(components_.begin(), components_.end(), [](Component* c) { return c->destroyed_; }),
                      components_.end());
    batchQueue_.erase(std::remove_if(batchQueue_.begin(), batchQueue_.end(), [](Component* c) { return c->destroyed_; }),
                      batchQueue_.end());
    // Children of freed objects were detached with them; free every marked object.
    std::vector<std::unique_ptr<SceneObject>> dead;
    auto it = std::stable_partition(objects_.begin(), objects_.end(), [](auto& o) {
        if (!o->destroying_) return true;
        for (auto& c : o->components_)
            if (!c->destroyed_) return true; // destroy requested with a delay that has not run out
        return false;
    });
    for (auto d = it; d != objects_.end(); ++d) dead.push_back(std::move(*d));
    objects_.erase(it, objects_.end());
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& s) { return s->done; }), routines_.end());
    dead.clear();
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
    components_.clear();
    routines_.clear();
    invokes_.clear();
    destroys_.clear();
    batchQueue_.clear();
}

} // namespace engine

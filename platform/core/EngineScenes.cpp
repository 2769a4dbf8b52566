// The engine's scene loader: templates, registered scenes and scene changes.
#include "platform/core/Engine.hpp"

#include <algorithm>

#include "platform/core/HeapReserve.hpp"
#include "platform/core/Log.hpp"

namespace engine {

// ---------------------------------------------------------------- templates

void Engine::registerTemplate(const std::string& path, TemplateFactory factory) {
    // A path registered again gets the new factory in place of the old one.
    templates_[path] = std::move(factory);
}

bool Engine::hasTemplate(const std::string& path) const { return templates_.count(path) != 0; }

SceneObject* Engine::instantiate(const std::string& path, SceneObject* parent) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        Log::error("The template '" + path + "' you want to instantiate is not registered");
        return nullptr;
    }
    // A copy: the factory may register templates while it builds.
    const TemplateFactory factory = it->second;
    // A factory that instantiates further templates opens a batch within this one, so each
    // beginBatch needs its endBatch.
    beginBatch();
    SceneObject* root = factory(parent);
    endBatch();
    return root;
}

SceneObject* Engine::instantiate(SceneObject* original, SceneObject* parent) {
    if (!original) {
        Log::error("The object you want to instantiate is null.");
        return nullptr;
    }
    beginBatch();
    SceneObject* root = cloneTree(original, parent);
    // Only the root is renamed; cloneTree gives the children their original names. A clone of
    // "Card" is "Card(Clone)", and a clone of that is "Card(Clone)(Clone)".
    root->setName(original->name() + "(Clone)");
    // cloneTree copied the original's flag, so it has to be read before the next line overwrites
    // it.
    const bool wasHidden = !root->activeSelf_;
    root->activeSelf_ = true;
    // The copy of a hidden original shows, so its components wake like any shown object's.
    if (wasHidden && root->activeInHierarchy()) activateSubtree(root);
    endBatch();
    return root;
}

// Copies one object with its components, then calls itself for each child with the new copy as
// parent. A null parent leaves the copy a root.
SceneObject* Engine::cloneTree(SceneObject* original, SceneObject* parent) {
    SceneObject* copy = create(original->name(), nullptr);
    copy->tag_ = original->tag_;
    copy->layer_ = original->layer_;
    copy->activeSelf_ = original->activeSelf_;
    if (parent) copy->transform_.setParent(&parent->transform_, false);
    // Set after setParent, so the copy ends with the original's local values whatever parenting
    // did to them.
    copy->transform_.localPosition_ = original->transform_.localPosition_;
    copy->transform_.localEuler_ = original->transform_.localEuler_;
    copy->transform_.localScale_ = original->transform_.localScale_;
    for (size_t i = 0; i < original->components_.size(); ++i) original->components_[i]->cloneInto(*copy);
    // The recursion walks its own copy of the list, so a change to children_ meanwhile cannot
    // invalidate the loop.
    const auto kids = original->transform_.children_;
    for (SceneObject* k : kids) cloneTree(k, copy);
    return copy;
}

// ---------------------------------------------------------------- scenes

void Engine::registerScene(const std::string& name, int buildIndex, SceneBuilder builder) {
    // Names stay unique: a known one is updated in place. Build indexes are not checked, and
    // sceneNameAt returns the first match in the list.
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
    // Only noted here; applySceneChange does the work. Of two requests made before it runs, the
    // later one wins.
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
        // The caller gets a finished operation instead of null, so waiting for it ends at once.
        op->done_ = true;
        return op;
    }
    // One asynchronous load is held at a time; a newer one takes its place.
    asyncLoad_ = op;
    return op;
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(int buildIndex) { return loadSceneAsync(sceneNameAt(buildIndex)); }

bool Engine::loadSceneNow(const std::string& name) {
    if (!hasScene(name)) {
        Log::error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return false;
    }
    // Replaces any request still pending and goes ahead of an asynchronous load, so the new scene
    // is built and its listeners told before this returns.
    pendingScene_ = name;
    applySceneChange();
    return true;
}

// Mirrors the conditions under which applySceneChange swaps scenes, so the two must change
// together.
bool Engine::sceneChangesAtFrameEnd() const {
    if (!pendingScene_.empty()) return true;
    return asyncLoad_ && asyncLoad_->progress_ >= 0.9f && asyncLoad_->allowSceneActivation;
}

void Engine::onSceneLoaded(std::function<void(const SceneInfo&)> listener) { sceneListeners_.push_back(std::move(listener)); }

void Engine::applySceneChange() {
    std::string next;
    std::shared_ptr<AsyncLoad> op;
    // A pending name goes first and leaves asyncLoad_ for a later call. An asynchronous load needs
    // at least two calls: one raises its progress to 0.9, a later one swaps scenes once activation
    // is allowed.
    if (!pendingScene_.empty()) {
        next = pendingScene_;
        // Cleared before the build, so a loadScene call made by the new scene's builder or a
        // listener survives for the next change.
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
    // Roots are gathered before any is freed, so freeing cannot disturb the walk over objects_. A
    // child is not judged by its own scene_, only its root is.
    for (auto& o : objects_)
        if (!o->transform_.parent_ && o->scene_ != -1) roots.push_back(o.get());
    for (SceneObject* r : roots) freeObject(r);
    purge(true);
    buildScene(next);
    // The new scene's first frames make its pictures and texts: into memory written now, with the load.
    HeapReserve::sceneLoaded();
    // Reported only after the builder and the listeners have run, so whoever waits on the
    // operation finds the scene built.
    if (op) {
        op->progress_ = 1;
        op->done_ = true;
    }
}

void Engine::buildScene(const std::string& name) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.name == name; });
    if (it == scenes_.end()) return;
    // Set before the builder runs, so code it calls already sees the new scene as active. Loading
    // the same scene again still gives a new id.
    active_ = {nextSceneId_++, it->name, it->buildIndex};
    // A copy, because the builder may call registerScene, which can replace this entry or move the
    // whole list.
    auto builder = it->builder;
    beginBatch();
    builder();
    endBatch();
    // Also a copy: a listener added during these calls first hears of the next scene.
    const auto listeners = sceneListeners_;
    for (auto& l : listeners) l(active_);
}

} // namespace engine

#pragma once
// The engine: owns every scene object, runs the frame, loads scenes.
//
// One frame (step), in this order:
//   1. time advances; work posted to MainThread runs; input hooks run
//   2. start() for components that have not started (creation order)
//   3. update() of every active, enabled component (creation order)
//   4. routines whose waits have ended (start order), then due invokes
//   5. tween hooks
//   6. lateUpdate()
//   7. draw hooks
//   8. routines waiting for the end of the frame
//   9. objects destroyed this frame (or whose destroy delay ran out) are freed,
//      and a slice of an earlier scene's objects is released (see below)
//  10. a requested scene change takes effect
// So a scene load requested inside a handler leaves the old scene's objects
// alive until the frame ends, and a handle to a destroyed object reads as
// gone from the end of the frame in which it was destroyed.
//
// A scene change retires every object of the old scene at once (their
// components are disabled and destroyed, and read as destroyed to every
// registry, so nothing draws, hits or hears them), but releasing thousands of
// objects' memory would cost the frame that builds the new scene as much
// again: the retired objects wait, out of the object store, and a slice of
// them is released each frame after.
//
// Its parts: Engine.cpp (the frame), EngineObjects.cpp (the object store and
// destruction), EngineScenes.cpp (templates and the scene loader) and
// EngineScheduler.cpp (routines and invokes).
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/SceneObject.hpp"

namespace engine {

enum class FramePhase { Input, Tweens, Draw, AfterFrame };

// The progress of an asynchronous scene load.
class AsyncLoad {
public:
    // 0.9 while activation is held back, 1 once the scene is built.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class Engine;
    std::string sceneName;
    float progress_ = 0;
    bool done_ = false;
};

struct SceneInfo {
    int id = 0;
    std::string name;
    int buildIndex = -1;
};

using SceneBuilder = std::function<void()>;
// Builds an object (with children) under `parent` and returns its root.
using TemplateFactory = std::function<SceneObject*(SceneObject* parent)>;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (created by the app or the test harness).
    static Engine& get();
    static bool exists();

    // --- objects
    SceneObject* create(const std::string& name, SceneObject* parent = nullptr);
    // Marks the object (and its children) for destruction at the end of this
    // frame, or once `delaySeconds` of scaled time have passed.
    void destroy(SceneObject* object, float delaySeconds = 0);
    void destroy(Component* component, float delaySeconds = 0);
    // The object survives scene loads (its root is moved to the persistent set).
    void dontDestroyOnLoad(SceneObject* object);

    // Active objects by name, or by path from a root ("UI Root/PanelPlay/bg").
    SceneObject* find(const std::string& nameOrPath) const;
    SceneObject* findWithTag(const std::string& tag) const;
    std::vector<SceneObject*> findAllWithTag(const std::string& tag) const;
    std::vector<SceneObject*> rootObjects() const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (!c->destroyed_ && (includeInactive || c->gameObject()->activeInHierarchy()))
                if (auto* t = detail::componentAs<T>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (!c->destroyed_ && (includeInactive || c->gameObject()->activeInHierarchy()))
                if (auto* t = detail::componentAs<T>(c)) out.push_back(t);
        return out;
    }
    int objectCount() const { return static_cast<int>(objects_.size()); }

    // --- templates
    void registerTemplate(const std::string& path, TemplateFactory factory);
    bool hasTemplate(const std::string& path) const;
    // Builds a copy of the template under `parent`; nullptr (with an error log) when unknown.
    SceneObject* instantiate(const std::string& path, SceneObject* parent = nullptr);
    // Clones an existing object with its children and cloneable components.
    // The clone's root is active even when the original is hidden.
    SceneObject* instantiate(SceneObject* original, SceneObject* parent = nullptr);

    // Objects created inside a batch get their awake/onEnable once the batch
    // ends, so their builders can finish wiring them up first. Batches nest.
    void beginBatch();
    void endBatch();

    // --- scenes
    void registerScene(const std::string& name, int buildIndex, SceneBuilder builder);
    bool hasScene(const std::string& name) const;
    std::string sceneNameAt(int buildIndex) const;
    // Loads take effect at the end of the current frame.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);
    // Builds a scene right now (start-up, tests). Not from inside a handler.
    bool loadSceneNow(const std::string& name);
    // Whether this frame ends in a change of scene: its picture of the old
    // scene would be replaced by the new one's before the player could tell
    // it from the last one shown, so the draw may leave it out.
    bool sceneChangesAtFrameEnd() const;
    const SceneInfo& activeScene() const { return active_; }
    // Called after each scene has been built.
    void onSceneLoaded(std::function<void(const SceneInfo&)> listener);

    // --- the frame
    void step(double realSeconds);
    void addPhaseHook(FramePhase phase, std::function<void()> hook);
    void sendApplicationPause(bool paused);
    void sendApplicationQuit();
    // Frees every object, persistent ones included (the end of the process, or a test).
    void destroyAll();

    // --- used by components and routines
    RoutineHandle startRoutine(Component* owner, Routine routine, const std::string& name = {});
    void stopRoutines(Component* owner, const std::string& name);
    void stopRoutine(const std::shared_ptr<RoutineState>& state);
    void stopAllRoutines(Component* owner);
    void addInvoke(Component* owner, const std::string& method, float delay, float repeat);
    void cancelInvokes(Component* owner, const std::string& method, bool all);
    bool hasInvoke(const Component* owner, const std::string& method, bool any) const;
    void onComponentAttached(Component* c);
    void setActiveChanged(SceneObject* object, bool wasActive);
    void setComponentEnabled(Component* c, bool enabled);
    size_t runningRoutineCount() const;

private:
    // A time within this of a deadline counts as reached.
    static constexpr double kTimeEpsilon = 1e-6;
    // An old scene's objects released a frame: a few hundred cost a tenth of a frame.
    static constexpr size_t kRetiredPerFrame = 256;
    struct Invoke {
        Ref<Component> owner;
        std::string method;
        double due;
        float repeat;
        int64_t issuedFrame;
        bool cancelled = false;
    };
    struct PendingDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        double due;
    };

    void wake(Component* c);
    void activateSubtree(SceneObject* o);
    void deactivateSubtree(SceneObject* o, bool root);
    void runStarts();
    // One update pass over `list` (creation order); components whose class
    // keeps the base no-op for `call` leave the list once they are seen to.
    void runUpdates(std::vector<Component*>& list, void (Component::*call)(), bool Component::*keepsBase);
    void forgetComponent(Component* c);
    void runRoutines(bool endOfFrame);
    void resume(const std::shared_ptr<RoutineState>& s);
    void finishIfDone(const std::shared_ptr<RoutineState>& s);
    void runInvokes();
    void runDestroys();
    void freeObject(SceneObject* o);
    void freeComponent(Component* c);
    // Stops a component's routines and invokes and runs its last callbacks.
    void retire(Component* c);
    // Frees every object marked for destruction; `retiredScene`: the old
    // scene's, whose memory is released over the next frames instead.
    void purge(bool retiredScene = false);
    // Moves a purge's freed objects to retired_ (their handles read as gone from now on).
    void keepRetired(std::vector<std::unique_ptr<SceneObject>>& dead);
    void releaseRetired(size_t budget);
    void applySceneChange();
    void buildScene(const std::string& name);
    SceneObject* cloneTree(SceneObject* original, SceneObject* parent);
    bool waitOver(const WaitSpec& w, bool endOfFrame) const;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    // An old scene's objects, retired and unreachable, released from the front a slice a frame.
    std::vector<std::unique_ptr<SceneObject>> retired_;
    size_t retiredFront_ = 0;
    int retiredWait_ = 0; // frames before the release begins
    std::vector<Component*> components_;
    // Subsets of components_ in the same order: those not started yet, and
    // those whose update or late update may do something.
    std::vector<Component*> unstarted_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> frameList_; // the pass's copy of one of them
    bool startsDue_ = false;            // some component was enabled since the last start pass
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<Invoke> invokes_;
    std::vector<PendingDestroy> destroys_;
    std::vector<Component*> batchQueue_;
    std::vector<SceneObject*> subtreeSpare_; // freeObject's list, kept for the next call
    std::vector<std::unique_ptr<SceneObject>> deadSpare_; // purge's list, kept for the next call
    int batchDepth_ = 0;
    uint64_t nextRoutineSequence_ = 1;
    bool purgeNeeded_ = false;

    struct SceneEntry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    std::vector<SceneEntry> scenes_;
    SceneInfo active_;
    int nextSceneId_ = 1;
    std::string pendingScene_;
    std::shared_ptr<AsyncLoad> asyncLoad_;
    std::vector<std::function<void(const SceneInfo&)>> sceneListeners_;
    // By path: a level asks for a template for each of its pieces and panels, hundreds in its first frame.
    std::unordered_map<std::string, TemplateFactory> templates_;
    std::vector<std::function<void()>> hooks_[4];
};

// Short forms for game code.
inline SceneObject* createObject(const std::string& name, SceneObject* parent = nullptr) {
    return Engine::get().create(name, parent);
}
inline void destroy(SceneObject* o, float delay = 0) { Engine::get().destroy(o, delay); }

} // namespace engine

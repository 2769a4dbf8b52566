// The engine itself and its frame: the phases of one step, in order.
#include "platform/core/Engine.hpp"

#include <algorithm>

#include "platform/core/HeapReserve.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/MainThread.hpp"
#include "platform/core/Time.hpp"

namespace engine {

namespace {
Engine* g_engine = nullptr;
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


// ---------------------------------------------------------------- frame

void Engine::addPhaseHook(FramePhase phase, std::function<void()> hook) { hooks_[static_cast<int>(phase)].push_back(std::move(hook)); }

static void runHooks(std::vector<std::function<void()>>& hooks) {
    for (size_t i = 0; i < hooks.size(); ++i) {
        auto h = hooks[i];
        h();
    }
}

void Engine::step(double realSeconds) {
    HeapReserve::frameBegins();
    Time::advance(realSeconds);
    MainThread::drain();
    runHooks(hooks_[static_cast<int>(FramePhase::Input)]);
    runStarts();
    runUpdates(updaters_, &Component::update, &Component::keepsBaseUpdate_);
    runRoutines(false);
    runInvokes();
    runHooks(hooks_[static_cast<int>(FramePhase::Tweens)]);
    runUpdates(lateUpdaters_, &Component::lateUpdate, &Component::keepsBaseLateUpdate_);
    runHooks(hooks_[static_cast<int>(FramePhase::Draw)]);
    runRoutines(true);
    runDestroys();
    // The new scene's first frame starts all of it and draws all of it: the release waits a frame.
    if (!retired_.empty()) {
        if (retiredWait_ > 0)
            --retiredWait_;
        else
            releaseRetired(kRetiredPerFrame);
    }
    runHooks(hooks_[static_cast<int>(FramePhase::AfterFrame)]);
    HeapReserve::frameEnds();
    applySceneChange();
}

void Engine::runStarts() {
    // Only an enable can make a component ready to start, so a pass without
    // one since the last finds nothing to do.
    if (!startsDue_) return;
    startsDue_ = false;
    // Every component not started when the pass begins, as a walk over all
    // of them would meet it: one enabled by an earlier start in this pass
    // starts in it too, one created by it waits for the next frame.
    frameList_ = unstarted_;
    for (Component* c : frameList_) {
        if (c->destroyed_ || c->started_ || !c->awakened_ || !c->enableCalled_) continue;
        c->started_ = true;
        c->start();
    }
    unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(), [](Component* c) { return c->started_ || c->destroyed_; }),
                     unstarted_.end());
}

void Engine::runUpdates(std::vector<Component*>& list, void (Component::*call)(), bool Component::*keepsBase) {
    frameList_ = list;
    bool idle = false;
    for (Component* c : frameList_)
        if (c->started_ && c->enableCalled_ && !c->destroyed_) {
            (c->*call)();
            idle = idle || c->*keepsBase;
        }
    if (idle) list.erase(std::remove_if(list.begin(), list.end(), [keepsBase](Component* c) { return c->*keepsBase; }), list.end());
}

void Engine::sendApplicationPause(bool paused) {
    const auto snapshot = components_;
    for (Component* c : snapshot)
        if (!c->destroyed_ && c->awakened_) c->onApplicationPause(paused);
}

void Engine::sendApplicationQuit() {
    const auto snapshot = components_;
    for (Component* c : snapshot)
        if (!c->destroyed_ && c->awakened_) c->onApplicationQuit();
}

} // namespace engine

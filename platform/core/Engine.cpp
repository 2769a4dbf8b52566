// The engine itself and its frame: the phases of one step, in order.
#include "platform/core/Engine.hpp"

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

void Engine::sendApplicationQuit() {
    const auto snapshot = components_;
    for (Component* c : snapshot)
        if (!c->destroyed_ && c->awakened_) c->onApplicationQuit();
}

} // namespace engine

// The engine's scheduler: routines and invokes.
#include "platform/core/Engine.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"

namespace engine {

namespace detail {
// Raised by runRoutines for the length of an end-of-frame pass and lowered again after it.
extern bool g_inEndOfFramePass;
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::startRoutine(Component* owner, Routine routine, const std::string& name) {
    if (!routine.valid()) return {};
    if (!owner || owner->destroyed_ || !owner->gameObject()->activeInHierarchy()) {
        Log::warning("Coroutine couldn't be started because the game object '" +
                     (owner ? owner->gameObject()->name() : std::string("null")) + "' is inactive!");
        return {};
    }
    // stopAllRoutines returns early without this mark, so it must be set before the routine can
    // run.
    owner->routinesStarted_ = true;
    auto s = std::make_shared<RoutineState>();
    // The state now owns the coroutine frame, and finishIfDone is what destroys it.
    s->handle = routine.release();
    s->owner = Ref<Component>(owner);
    s->name = name;
    s->sequence = nextRoutineSequence_++;
    // Listed before its first step, so that step can already stop it by name. The step runs inside
    // this call, and a short routine may be done when the handle is returned.
    routines_.push_back(s);
    resume(s);
    return RoutineHandle(s);
}

void Engine::resume(const std::shared_ptr<RoutineState>& s) {
    // A routine that is already on the stack must not be resumed again from within itself.
    if (s->done || s->running) return;
    s->running = true;
    // Clears the wait that has just ended, so it cannot be taken for the next one.
    s->handle.promise().wait = WaitSpec{};
    s->handle.resume();
    s->running = false;
    // Also completes a stop asked for while the routine ran, which could only set done.
    finishIfDone(s);
}

void Engine::finishIfDone(const std::shared_ptr<RoutineState>& s) {
    // A coroutine frame must not be destroyed while it executes; resume calls here again once it
    // has suspended.
    if (s->running) return;
    if (!s->done && s->handle && !s->handle.done()) return;
    s->done = true;
    if (s->handle) {
        auto h = s->handle;
        // Emptied before destroy, since destructors of the routine's locals may lead back here and
        // must not find the frame a second time.
        s->handle = {};
        h.destroy();
    }
    // The entry stays in the list until runRoutines sweeps it, so loops over routines_ are not
    // disturbed.
    purgeNeeded_ = true;
}

void Engine::stopRoutine(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->done) return;
    s->done = true;
    finishIfDone(s);
}

void Engine::stopRoutines(Component* owner, const std::string& name) {
    // Asked for on every change of a busy board, while hundreds of unnamed
    // routines run and mostly none of that name: the matches are gathered
    // first (stopping one may start or end others), not the whole list copied.
    if (name.empty()) return;
    const auto named = [&](const auto& s) { return !s->done && s->owner.rawUnchecked() == owner && s->name == name; };
    auto first = std::find_if(routines_.begin(), routines_.end(), named);
    if (first == routines_.end()) return;
    std::vector<std::shared_ptr<RoutineState>> matches;
    for (auto it = first; it != routines_.end(); ++it)
        if (named(*it)) matches.push_back(*it);
    for (auto& s : matches) stopRoutine(s);
}

void Engine::stopAllRoutines(Component* owner) {
    // Every component of a scene that goes is asked, and most never started a
    // routine; of the others, the list is copied (stopping one may start
    // another) only for those that own a running one.
    if (!owner->routinesStarted_) return;
    const auto owned = [owner](const auto& s) { return !s->done && s->owner.rawUnchecked() == owner; };
    if (std::none_of(routines_.begin(), routines_.end(), owned)) return;
    const auto snapshot = routines_;
    // Tested again for each entry, as stopping one may have ended others. Routines started
    // meanwhile are not in the snapshot and keep running.
    for (auto& s : snapshot)
        if (owned(s)) stopRoutine(s);
}

size_t Engine::runningRoutineCount() const {
    // Finished entries can still be in the list, waiting for the sweep.
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->done; }));
}

bool Engine::waitOver(const WaitSpec& w, bool endOfFrame) const {
    const int64_t frame = Time::frameCount();
    // The end-of-frame pass ends no other kind of wait. One issued in frame 10 ends in that
    // frame's pass if its deadline is 0, otherwise in frame 11's at the earliest.
    if (endOfFrame) return w.kind == WaitKind::EndOfFrame && (frame > w.issuedFrame || w.deadline == 0);
    switch (w.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame: return frame > w.issuedFrame;
    // The epsilon lets a time that rounding left just short of the deadline count as reached.
    case WaitKind::ScaledSeconds: return frame > w.issuedFrame && Time::time() + kTimeEpsilon >= w.deadline;
    case WaitKind::RealSeconds: return frame > w.issuedFrame && Time::unscaledTime() + kTimeEpsilon >= w.deadline;
    case WaitKind::EndOfFrame: return false;
    // The condition is not called in the frame that issued the wait; an empty one counts as met.
    case WaitKind::Until: return frame > w.issuedFrame && (!w.until || w.until());
    // No frame check: a waiter listed after its target goes on in the same pass, one listed before
    // it in the next ordinary pass.
    case WaitKind::Routine: return !w.target || w.target->done;
    }
    return false;
}

void Engine::runRoutines(bool endOfFrame) {
    detail::g_inEndOfFramePass = endOfFrame;
    // Routines started during the pass are not visited by it; startRoutine has already run their
    // first step.
    const auto snapshot = routines_;
    for (auto& s : snapshot) {
        // An earlier routine may have stopped this one, and its handle is then empty, so promise()
        // below must not be reached.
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
    // A negative delay counts as 0. Even then the frame number holds the call back: added in frame
    // 20, it runs in frame 21 at the earliest.
    invokes_.push_back({Ref<Component>(owner), method, Time::time() + std::max(0.f, delay), repeat, Time::frameCount()});
}

void Engine::cancelInvokes(Component* owner, const std::string& method, bool all) {
    // Only marked, because erasing would shift the entries under a runInvokes loop that is calling
    // the method.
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
    // Invokes added by the called methods lie beyond this count and wait for the next run. They
    // may also move the list, so entries are reached by index and no reference is kept across a
    // call.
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
            // Counted from the old due time, so lateness does not add up: due at 1.0 with repeat
            // 0.5 and run at 1.2, it is next due at 1.5. After a long frame it catches up by one
            // call a frame.
            invokes_[idx].due += invokes_[idx].repeat;
            invokes_[idx].issuedFrame = frame;
        } else {
            // Marked before the call, so hasInvoke no longer counts it while the method runs, and
            // the method may add itself anew.
            invokes_[idx].cancelled = true;
        }
        if (!owner->callMethod(method, {}))
            Log::warning("Trying to Invoke method: " + owner->className() + "." + method + " couldn't be called.");
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const Invoke& i) { return i.cancelled; }), invokes_.end());
}

} // namespace engine

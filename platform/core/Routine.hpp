#pragma once
// Routines: work that spans frames, written as C++20 coroutines.
//
//   Routine blink(SceneObject* o) {
//       for (;;) { o->setActive(!o->activeSelf()); co_await WaitForSeconds(0.5); }
//   }
//   component->startRoutine(blink(obj));
//
// Semantics the game relies on:
// - Starting a routine runs it synchronously up to its first wait, before the
//   start call returns (also when started from inside another routine).
// - WaitForSeconds counts scaled time (time scale 0 freezes it);
//   WaitForSecondsRealtime counts real time. A wait never ends in the frame in
//   which it began, so even WaitForSeconds(0.001) lasts one frame.
// - NextFrame resumes in the next frame's routine pass; EndOfFrame after this
//   frame's drawing; WaitUntil when its condition holds (checked once a frame);
//   `co_await handle` when that routine has ended.
// - A routine belongs to the component that started it, even when its body is
//   another class's member. It ends when that component is destroyed or its
//   object deactivated. Stopping a routine that is running right now (from
//   inside itself) is safe: it ends when its current step returns.
// - Routines whose waits end in the same frame resume in start order.
// - Await a WaitUntil or WaitWhile whose condition captures anything with a
//   destructor (a shared pointer, a string) as a named object:
//       WaitUntil answered([request] { return request->isDone(); });
//       co_await answered;
//   The compiler in use (GCC 12) destroys a temporary of a co_await
//   expression twice, so `co_await WaitUntil([request] {...})` releases the
//   captured pointer one time too many and frees what it points to.
#include <any>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Object.hpp"

namespace engine {

class Component;
struct RoutineState;

enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame, Until, Routine };

struct WaitSpec {
    WaitKind kind = WaitKind::None;
    double deadline = 0;
    int64_t issuedFrame = 0;
    std::function<bool()> until;
    std::shared_ptr<RoutineState> target;
};

class Routine {
public:
    struct promise_type {
        WaitSpec wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_;
};

// The scheduler's record of one running routine.
struct RoutineState {
    Routine::Handle handle;
    Ref<Component> owner;
    std::string name; // set when started by name
    uint64_t sequence = 0;
    bool running = false;
    bool done = false;
    ~RoutineState();
};

// What startRoutine returns: lets the starter stop or wait for the routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool isRunning() const { return state_ && !state_->done; }
    bool valid() const { return static_cast<bool>(state_); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

    // co_await handle: resumes once the routine has ended (at once if it already has).
    bool await_ready() const noexcept { return !isRunning(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineState> state_;
};

namespace detail {
int64_t currentFrame();
double scaledNow();
double realNow();
} // namespace detail

struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// A routine factory registered under a name, for start and stop by name.
using NamedRoutine = std::function<Routine(const std::any& argument)>;

} // namespace engine

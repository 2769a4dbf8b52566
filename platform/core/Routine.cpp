/*
 * Each wait type's await_suspend leaves a WaitSpec in the coroutine's promise and returns, which
 * hands control back to whoever resumed the routine. The spec holds the kind, the issuing frame
 * and a deadline, condition or target, so nothing here resumes a routine. Coroutine frames are
 * destroyed by the single object holding their handle.
 */
#include "platform/core/Routine.hpp"

#include <exception>

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"

namespace engine {

namespace detail {
int64_t currentFrame() { return Time::frameCount(); }
double scaledNow() { return Time::time(); }
double realNow() { return Time::unscaledTime(); }
bool g_inEndOfFramePass = false;
} // namespace detail

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception in flight to learn its type. Both handlers log and swallow it, so
        // the routine finishes instead of throwing into its resumer.
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("Routine stopped by an error: ") + e.what());
    } catch (...) {
        Log::error("Routine stopped by an unknown error");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // Destroys the frame held so far before taking the other; emptying the source keeps a
        // frame from being destroyed twice.
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

// The handle must come from Routine::release(), which empties the Routine; otherwise both
// destructors would destroy one frame.
RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

static WaitSpec makeWait(WaitKind kind) {
    WaitSpec w;
    w.kind = kind;
    w.issuedFrame = detail::currentFrame();
    return w;
}

void RoutineHandle::await_suspend(Routine::Handle h) const {
    WaitSpec w = makeWait(WaitKind::Routine);
    // Shares ownership of the awaited routine's record, so it stays readable while this one waits.
    w.target = state_;
    h.promise().wait = std::move(w);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    WaitSpec w = makeWait(WaitKind::ScaledSeconds);
    // Deadlines are absolute: a 0.5 second wait issued at scaled time 10 stores 10.5.
    w.deadline = detail::scaledNow() + seconds;
    h.promise().wait = std::move(w);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    WaitSpec w = makeWait(WaitKind::RealSeconds);
    w.deadline = detail::realNow() + seconds;
    h.promise().wait = std::move(w);
}

void NextFrame::await_suspend(Routine::Handle h) const { h.promise().wait = makeWait(WaitKind::NextFrame); }

void EndOfFrame::await_suspend(Routine::Handle h) const {
    WaitSpec w = makeWait(WaitKind::EndOfFrame);
    // Issued during the end-of-frame pass itself: wait for the next frame's.
    w.deadline = detail::g_inEndOfFramePass ? 1 : 0;
    h.promise().wait = std::move(w);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    WaitSpec w = makeWait(WaitKind::Until);
    w.until = condition;
    h.promise().wait = std::move(w);
}

void WaitWhile::await_suspend(Routine::Handle h) const {
    WaitSpec w = makeWait(WaitKind::Until);
    // Copied into the lambda so that the stored condition does not refer back to this awaiter.
    auto c = condition;
    w.until = [c] { return !c(); };
    h.promise().wait = std::move(w);
}

} // namespace engine

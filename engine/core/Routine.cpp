/*
 * Connects coroutines to their RoutineRecord, whose `current` handle is the innermost frame to
 * resume. Awaiting a wait stores the suspending handle there and passes the record to the
 * scheduler with a deadline or a wait kind. Awaiting another routine moves `current` inward, and
 * the end of that routine moves it back out. The waits need the record to be set before the
 * routine first runs.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

#include <exception>

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends there; the game goes on, as with any failing component call.
    try {
        throw;
    } catch (const std::exception& e) {
        log::error(std::string("routine '") + (record ? record->name : std::string()) + "' ended by an error: " + e.what());
    } catch (...) {
        log::error("routine ended by an unknown error");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (mHandle) mHandle.destroy();
        mHandle = std::exchange(other.mHandle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (mHandle) mHandle.destroy();
    mHandle = {};
}

// The inner frame takes over the outer one's record, so a wait inside it suspends the whole chain.
// Returning its handle starts it at once without growing the stack.
std::coroutine_handle<> Routine::await_suspend(Handle outer) noexcept {
    auto& inner        = mHandle.promise();
    inner.record       = outer.promise().record;
    inner.continuation = outer;
    if (inner.record) inner.record->current = mHandle;
    return mHandle;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // Only the outermost routine has no continuation, so a nested one that finishes doesn't mark
    // the record done.
    if (p.continuation) {
        if (p.record) p.record->current = p.continuation;
        return p.continuation;
    }
    if (p.record) p.record->done = true;
    return std::noop_coroutine();
}

bool RoutineHandle::running() const { return mRecord && !mRecord->done && !mRecord->stopped; }

/// The record of the suspending routine, now resumable from `h`.
static RoutineRecord& suspending(Routine::Handle h) {
    RoutineRecord& r = *h.promise().record;
    r.current        = h;
    return r;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineRecord& r = suspending(h);
    // An absolute deadline: at time 10, a wait of 0.5 seconds ends at 10.5.
    r.scheduler->waitSeconds(r, World::current().time().time + double(seconds));
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    RoutineRecord& r = suspending(h);
    r.scheduler->waitRealSeconds(r, World::current().time().realtimeSinceStartup + double(seconds));
}

static void waitOn(Routine::Handle h, WaitKind kind) {
    RoutineRecord& r = suspending(h);
    r.scheduler->waitList(r, kind);
}

void WaitNextFrame::await_suspend(Routine::Handle h) const { waitOn(h, WaitKind::NextFrame); }
void WaitEndOfFrame::await_suspend(Routine::Handle h) const { waitOn(h, WaitKind::EndOfFrame); }
void WaitFixedStep::await_suspend(Routine::Handle h) const { waitOn(h, WaitKind::FixedStep); }

void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineRecord& r = suspending(h);
    // Copies just the two pointers; the condition itself stays where the routine keeps it.
    r.condition      = [target = mTarget, call = mCall] { return call(target); };
    r.scheduler->waitList(r, WaitKind::Condition);
}

} // namespace engine

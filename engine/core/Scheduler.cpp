/*
 * Drives coroutines and delayed method calls from the world's frame phases. A started routine runs
 * at once to its first wait, which files an entry in a timer heap or a phase list; the matching
 * run function later takes the entry out and resumes the routine. Each entry carries the waitId of
 * its wait, so an outdated one is skipped, not searched for and removed. Records are shared
 * between handles, queues and mLive, while finish alone destroys the coroutine of a stopped or
 * completed routine during normal running.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

Scheduler::~Scheduler() {
    for (auto& r : mLive)
        if (r->root) r->root.destroy();
}

std::shared_ptr<RoutineRecord> Scheduler::start(Component& owner, Routine routine, std::string name) {
    auto r       = std::make_shared<RoutineRecord>();
    r->root      = routine.release();
    r->current   = r->root;
    r->owner     = &owner;
    r->name      = std::move(name);
    r->scheduler = this;
    // Must be set before the first resume, since the routine may reach a wait during it and the
    // waits work on this record.
    r->root.promise().record = r.get();
    r->liveIndex = mLive.size();
    mLive.push_back(r);
    resume(r); // runs to its first wait at once, as routines do when started
    return r;
}

void Scheduler::resume(const std::shared_ptr<RoutineRecord>& r) {
    if (r->stopped || r->done) return;
    r->waiting = WaitKind::None;
    // Makes queue entries of earlier waits stale. A wait filed under id 1 matches once; resuming
    // moves the id to 2, so another entry with id 1 is ignored.
    ++r->waitId;
    r->running = true;
    r->current.resume();
    r->running = false;
    if (r->done || r->stopped) finish(*r);
}

void Scheduler::finish(RoutineRecord& r) {
    // A routine that stops itself is still executing on the coroutine frame that would be
    // destroyed. It is only flagged, and resume calls finish again once control returns.
    if (r.running) return; // destroyed when it next suspends
    if (r.root) {
        r.root.destroy();
        r.root = {};
    }
    r.done = true;
    size_t i = r.liveIndex;
    if (i < mLive.size() && mLive[i].get() == &r) {
        // Keep the record alive until this scope ends: handles and queue entries may share it.
        std::shared_ptr<RoutineRecord> keep = mLive[i];
        // Fills the gap with the last record, so removal takes constant time but changes the
        // order. Finishing A in [A, B, C] gives [C, B], and C's liveIndex becomes 0.
        mLive[i]            = mLive.back();
        mLive[i]->liveIndex = i;
        mLive.pop_back();
    }
}

void Scheduler::stop(const std::shared_ptr<RoutineRecord>& r) {
    if (!r || r->done || r->stopped) return;
    r->stopped   = true;
    r->condition = nullptr;
    finish(*r);
}

void Scheduler::stopAll(const Component& owner) {
    // Collected first, because stop reorders and shrinks mLive through finish.
    std::vector<std::shared_ptr<RoutineRecord>> mine;
    for (auto& r : mLive)
        if (r->owner == &owner) mine.push_back(r);
    for (auto& r : mine) stop(r);
}

void Scheduler::stopByName(const Component& owner, std::string_view name) {
    std::vector<std::shared_ptr<RoutineRecord>> mine;
    for (auto& r : mLive)
        if (r->owner == &owner && r->name == name) mine.push_back(r);
    for (auto& r : mine) stop(r);
}

void Scheduler::waitSeconds(RoutineRecord& r, double due) {
    r.waiting = WaitKind::Seconds;
    mScaled.push(Timed{due, mSeq++, r.shared_from_this(), r.waitId});
}

void Scheduler::waitRealSeconds(RoutineRecord& r, double due) {
    r.waiting = WaitKind::RealSeconds;
    mReal.push(Timed{due, mSeq++, r.shared_from_this(), r.waitId});
}

void Scheduler::waitList(RoutineRecord& r, WaitKind kind) {
    r.waiting = kind;
    Listed entry{r.shared_from_this(), r.waitId};
    switch (kind) {
    case WaitKind::NextFrame: mNextFrame.push_back(std::move(entry)); break;
    case WaitKind::EndOfFrame: mEndOfFrame.push_back(std::move(entry)); break;
    case WaitKind::FixedStep: mFixedStep.push_back(std::move(entry)); break;
    case WaitKind::Condition: mConditions.push_back(std::move(entry)); break;
    default: break;
    }
}

void Scheduler::drainTimers(TimerHeap& heap, double now) {
    while (!heap.empty() && heap.top().due <= now) {
        // Copied and popped before resuming, because the routine may push a new wait onto this
        // same heap.
        Timed t = heap.top();
        heap.pop();
        if (t.record->waitId == t.waitId) resume(t.record);
    }
}

void Scheduler::drainList(std::vector<Listed>& list) {
    std::vector<Listed> due;
    due.swap(list); // routines that wait again land in the fresh list, for the next round
    for (auto& e : due)
        if (e.record->waitId == e.waitId) resume(e.record);
}

void Scheduler::runFixedStep() { drainList(mFixedStep); }

void Scheduler::runEndOfFrame() { drainList(mEndOfFrame); }

void Scheduler::runFrame() {
    drainList(mNextFrame);
    drainTimers(mScaled, mWorld.time().time);
    drainTimers(mReal, mWorld.time().realtimeSinceStartup);

    if (!mConditions.empty()) {
        std::vector<Listed> waiting;
        // Swapped out so that a condition wait begun by a routine resumed below is first checked
        // next frame. Unmet ones go back under the same waitId.
        waiting.swap(mConditions);
        for (auto& e : waiting) {
            // A stopped routine's condition may read its destroyed owner: never call it again.
            if (e.record->waitId != e.waitId || e.record->stopped || e.record->done) continue;
            if (e.record->condition && !e.record->condition()) {
                mConditions.push_back(std::move(e));
                continue;
            }
            // Cleared before resuming, so a new condition set by the routine is not wiped.
            e.record->condition = nullptr;
            resume(e.record);
        }
    }

    double now = mWorld.time().time;
    while (!mCalls.empty() && mCalls.top()->due <= now) {
        std::shared_ptr<Call> call = mCalls.top();
        mCalls.pop();
        if (call->cancelled) continue;
        Component* target = call->target.get();
        if (!target) {
            call->cancelled = true;
            continue;
        }
        // Requeued before the call, so the method can cancel its own repeats. Adding to the old
        // due time catches up after a long frame: due 1.0, repeat 0.5 and now 2.1 gives calls for
        // 1.0, 1.5 and 2.0, then waits for 2.5.
        if (call->repeat > 0) {
            call->due += call->repeat;
            call->seq = mSeq++;
            mCalls.push(call);
        } else {
            call->cancelled = true;
        }
        target->call(call->method, call->arg);
    }
    std::erase_if(mPendingCalls, [](const auto& c) { return c->cancelled; });
}

void Scheduler::invoke(Component& target, std::string method, float delay, float repeat, MessageArg arg) {
    auto call = std::make_shared<Call>(Call{mWorld.time().time + std::max(0.0f, delay), mSeq++, target.ref(),
                                            std::move(method), repeat, std::move(arg)});
    mCalls.push(call);
    mPendingCalls.push_back(std::move(call));
}

void Scheduler::cancelInvoke(const Component& target, std::string_view method) {
    // Only flags the call, as a priority queue can't remove from its middle. runFrame drops it
    // from the heap when it comes due.
    for (auto& c : mPendingCalls)
        if (c->target.get() == &target && (method.empty() || c->method == method)) c->cancelled = true;
}

bool Scheduler::isInvoking(const Component& target, std::string_view method) const {
    for (const auto& c : mPendingCalls)
        if (!c->cancelled && c->target.get() == &target && (method.empty() || c->method == method)) return true;
    return false;
}

} // namespace engine

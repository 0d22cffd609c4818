/*
 * Feeds input events into DeviceState from a loaded script and from a queue filled by direct
 * calls. Loading sorts the script into two index lists, one by frame and one by time, each with a
 * cursor that only moves forward until the next load. Each poll applies queued events first, then
 * the script entries that have fallen due, then moves the running drags one step. Both kinds of
 * event go through apply, which also records where each finger is, so that a later drag knows its
 * starting point.
 */
#include "engine/input/ScriptedBackend.h"

#include "engine/core/Math.h"

#include <algorithm>

namespace engine::input {

// Events already queued stay queued and still go out on the next poll.
void ScriptedBackend::load(InputScript script) {
    mScript = std::move(script);
    mByFrame.clear();
    mByTime.clear();
    // A frame of 0 or more schedules an entry by frame; a negative one means it runs by time. The
    // lists hold indices, not copies, so poll can restore file order by sorting them.
    for (size_t i = 0; i < mScript.events.size(); ++i)
        (mScript.events[i].frame >= 0 ? mByFrame : mByTime).push_back(i);
    // Entries may be listed out of order; each list runs by when it falls due, file order within.
    std::stable_sort(mByFrame.begin(), mByFrame.end(),
                     [&](size_t a, size_t b) { return mScript.events[a].frame < mScript.events[b].frame; });
    std::stable_sort(mByTime.begin(), mByTime.end(),
                     [&](size_t a, size_t b) { return mScript.events[a].time < mScript.events[b].time; });
    // Clearing mStarted makes the next poll take its own clock as the new origin, however long
    // after loading it comes.
    mNextByFrame = mNextByTime = 0;
    mStarted = false;
}

// A drag outlives the entry that started it, so the drag list counts too: a 10-frame drag in the
// last entry keeps this false until its final step. With an empty script and nothing queued or
// dragging it is true even before the first poll.
bool ScriptedBackend::finished() const {
    return mNextByFrame >= mByFrame.size() && mNextByTime >= mByTime.size() && mQueued.empty() && mDrags.empty();
}

void ScriptedBackend::queue(ScriptEvent e) { mQueued.push_back(std::move(e)); }

void ScriptedBackend::touchDown(int finger, Vec2 position) {
    ScriptEvent e{.kind = ScriptEvent::Kind::TouchDown, .finger = finger, .position = position};
    queue(e);
}
void ScriptedBackend::touchMove(int finger, Vec2 position) {
    ScriptEvent e{.kind = ScriptEvent::Kind::TouchMove, .finger = finger, .position = position};
    queue(e);
}
void ScriptedBackend::touchDrag(int finger, Vec2 position, int frames) {
    // At least 1, because advanceDrags divides by this count; a drag over 0 frames lands on its
    // target in a single step.
    ScriptEvent e{.kind = ScriptEvent::Kind::TouchDrag, .finger = finger, .position = position, .frames = std::max(1, frames)};
    queue(e);
}
void ScriptedBackend::touchUp(int finger) {
    ScriptEvent e{.kind = ScriptEvent::Kind::TouchUp, .finger = finger};
    queue(e);
}
void ScriptedBackend::keyDown(KeyCode key) {
    ScriptEvent e{.kind = ScriptEvent::Kind::KeyDown, .key = key};
    queue(e);
}
void ScriptedBackend::keyUp(KeyCode key) {
    ScriptEvent e{.kind = ScriptEvent::Kind::KeyUp, .key = key};
    queue(e);
}
void ScriptedBackend::setAction(std::string name, std::optional<Vec2> value) {
    ScriptEvent e{.kind = ScriptEvent::Kind::Action, .action = std::move(name), .actionValue = value};
    queue(e);
}

// The first poll is frame 0 of the script: if it came at clock frame 100, an entry for frame 5
// falls due at 105. Comparing with <= still catches an entry whose exact frame was never polled.
bool ScriptedBackend::due(const ScriptEvent& e, uint64_t frame, double seconds) const {
    if (e.frame >= 0) return uint64_t(e.frame) <= frame - mStartFrame;
    // The small margin absorbs rounding in the subtraction (10.1 - 10.0 is slightly under 0.1 in
    // doubles), which could otherwise put an entry off by a frame.
    return e.time <= seconds - mStartSeconds + 1e-9;
}

void ScriptedBackend::poll(DeviceState& state, const FrameClock& clock) {
    if (!mStarted) {
        mStarted      = true;
        mStartFrame   = clock.frame;
        mStartSeconds = clock.seconds;
    }
    std::vector<ScriptEvent> queued;
    // Swapping empties the queue before anything is applied, so each queued event is applied once.
    queued.swap(mQueued);
    for (const ScriptEvent& e : queued) apply(e, state, clock.frame);

    // Due entries of both lists, applied in file order.
    std::vector<size_t> dueNow;
    // The list is sorted by due frame, so the first entry not yet due ends the search.
    while (mNextByFrame < mByFrame.size() && due(mScript.events[mByFrame[mNextByFrame]], clock.frame, clock.seconds))
        dueNow.push_back(mByFrame[mNextByFrame++]);
    while (mNextByTime < mByTime.size() && due(mScript.events[mByTime[mNextByTime]], clock.frame, clock.seconds))
        dueNow.push_back(mByTime[mNextByTime++]);
    // Indices are file positions: if the frame list yields 4 and the time list yields 1, entry 1
    // is applied first.
    std::sort(dueNow.begin(), dueNow.end());
    for (size_t i : dueNow) apply(mScript.events[i], state, clock.frame);
    // Runs last so that a drag started in this poll already takes its first step in it.
    advanceDrags(state, clock.frame);
}

void ScriptedBackend::advanceDrags(DeviceState& state, uint64_t frame) {
    for (auto it = mDrags.begin(); it != mDrags.end();) {
        // Counted from the frame number, with the starting frame as step 1. A 4-frame drag begun
        // at frame 10 is a quarter of the way at 10 and arrives at 13; if frames are skipped it
        // jumps ahead, and the clamp stops it at the target.
        int   step = int(frame - it->firstFrame) + 1;
        float t    = math::clamp01(float(step) / float(it->frames));
        Vec2  at   = it->from + (it->to - it->from) * t;
        state.contacts.push_back({ContactEvent::Kind::Move, it->finger, at});
        mFingerPositions[it->finger] = at;
        it = step >= it->frames ? mDrags.erase(it) : it + 1;
    }
}

void ScriptedBackend::apply(const ScriptEvent& e, DeviceState& state, uint64_t frame) {
    using Kind = ScriptEvent::Kind;
    switch (e.kind) {
    case Kind::TouchDown:
        state.contacts.push_back({ContactEvent::Kind::Down, e.finger, e.position});
        mFingerPositions[e.finger] = e.position;
        break;
    case Kind::TouchMove:
        state.contacts.push_back({ContactEvent::Kind::Move, e.finger, e.position});
        mFingerPositions[e.finger] = e.position;
        break;
    case Kind::TouchDrag: {
        auto from = mFingerPositions.find(e.finger);
        if (from == mFingerPositions.end()) break; // no finger down to drag
        // A finger has one drag at a time. The new one starts from the position the old one had
        // reached.
        std::erase_if(mDrags, [&](const Drag& d) { return d.finger == e.finger; });
        mDrags.push_back({e.finger, from->second, e.position, frame, e.frames});
        break;
    }
    case Kind::TouchUp:
    case Kind::TouchCancel:
        // The position is left empty; TouchTracker keeps the finger's last known one for these two
        // kinds.
        state.contacts.push_back({e.kind == Kind::TouchUp ? ContactEvent::Kind::Up : ContactEvent::Kind::Cancel, e.finger, {}});
        mFingerPositions.erase(e.finger);
        // Without this, advanceDrags would go on sending moves for a finger that has been lifted.
        std::erase_if(mDrags, [&](const Drag& d) { return d.finger == e.finger; });
        break;
    case Kind::KeyDown: state.pressKey(e.key); break;
    case Kind::KeyUp: state.releaseKey(e.key); break;
    case Kind::MouseMove: state.moveMouse(e.position); break;
    case Kind::MouseDown: state.pressMouse(e.mouseButton); break;
    case Kind::MouseUp: state.releaseMouse(e.mouseButton); break;
    case Kind::Scroll: state.mouseScroll += e.value; break;
    case Kind::PadDown: state.pad(size_t(e.pad)).buttons[size_t(e.padButton)] = true; break;
    case Kind::PadUp: state.pad(size_t(e.pad)).buttons[size_t(e.padButton)] = false; break;
    case Kind::PadAxis: state.pad(size_t(e.pad)).axes[size_t(e.padAxis)] = math::clamp(e.value, -1.0f, 1.0f); break;
    case Kind::Action:
        // An override stays in the map across frames until an event without a value erases it.
        if (e.actionValue) state.actionOverrides[e.action] = ActionOverride{*e.actionValue};
        else state.actionOverrides.erase(e.action);
        break;
    case Kind::Quit: state.quit = true; break;
    }
}

} // namespace engine::input

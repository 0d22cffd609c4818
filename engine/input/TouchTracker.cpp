/*
 * Keeps a record for each finger and rebuilds the touch list from those records on every update.
 * An update first removes fingers reported as over last time, then resets the per-frame values,
 * applies the contacts in order and finally picks one phase per finger. Because removal waits for
 * the next update, game code sees each ended or cancelled finger for one frame.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace engine::input {

// Finished fingers are skipped, so an id lifted and pressed again within one frame gets a new
// record.
TouchTracker::Finger* TouchTracker::finger(int id) {
    for (auto& f : mFingers)
        if (f.id == id && !f.ended && !f.cancelled) return &f;
    return nullptr;
}

const Touch* TouchTracker::find(int fingerId) const {
    for (const auto& t : mTouches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Takes effect in the next update, before its contacts are read, so a finger going down in that
// update is not cancelled.
void TouchTracker::cancelAll() { mCancelAll = true; }

void TouchTracker::update(const std::vector<ContactEvent>& contacts, float deltaTime) {
    // Fingers reported ended last frame are gone now.
    std::erase_if(mFingers, [](const Finger& f) { return f.ended || f.cancelled; });
    for (auto& f : mFingers) {
        f.frameStart = f.position;
        f.sinceReport += deltaTime;
        f.began = false;
        if (f.releaseNextFrame) f.ended = true;
        if (mCancelAll) f.cancelled = true;
    }
    mCancelAll = false;

    for (const ContactEvent& e : contacts) {
        Finger* f = finger(e.finger);
        switch (e.kind) {
        case ContactEvent::Kind::Down:
            if (f) { f->position = e.position; break; } // a repeated down is a move
            mFingers.push_back(Finger{e.finger, e.position, e.position, 0, true, false, false, false});
            break;
        case ContactEvent::Kind::Move:
            if (f && !f->releaseNextFrame) f->position = e.position;
            break;
        case ContactEvent::Kind::Up:
            if (f && f->began) f->releaseNextFrame = true;
            else if (f) f->ended = true;
            break;
        case ContactEvent::Kind::Cancel:
            if (f) f->cancelled = true;
            break;
        }
    }

    mTouches.clear();
    for (auto& f : mFingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // Cancelled outranks Began, so a finger that goes down and is cancelled in one frame is
        // reported only as Cancelled.
        if (f.cancelled) t.phase = TouchPhase::Cancelled;
        else if (f.began) t.phase = TouchPhase::Began;
        else if (f.ended) t.phase = TouchPhase::Ended;
        else t.phase = f.position != f.frameStart ? TouchPhase::Moved : TouchPhase::Stationary;
        t.deltaPosition = f.began ? Vec2(0.0f) : f.position - f.frameStart;
        t.deltaTime     = f.began ? 0.0f : f.sinceReport;
        f.sinceReport   = 0;
        mTouches.push_back(t);
    }
}

} // namespace engine::input

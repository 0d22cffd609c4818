#pragma once
// Turns a backend's finger contacts (down, move, up) into the per-frame touch list with the
// phases a real touch screen reports: began, moved, stationary, ended, cancelled.

#include "engine/input/DeviceState.h"
#include "engine/input/Touch.h"

#include <vector>

namespace engine::input {

class TouchTracker {
public:
    /// Applies one frame's contacts; `deltaTime` is the frame's unscaled seconds.
    void update(const std::vector<ContactEvent>& contacts, float deltaTime);
    /// This frame's touches, in the order the fingers went down.
    const std::vector<Touch>& touches() const { return mTouches; }
    /// This frame's touch of a finger, or null.
    const Touch* find(int fingerId) const;
    /// Ends every finger next frame (focus lost, backend switched).
    void cancelAll();

private:
    struct Finger {
        int   id = 0;
        Vec2  position{0.0f};
        Vec2  frameStart{0.0f};
        float sinceReport = 0;
        bool  began = false, ended = false, cancelled = false;
        bool  releaseNextFrame = false; ///< Down and up in one frame: report Began now, Ended next.
    };
    Finger* finger(int id);

    std::vector<Finger> mFingers;
    std::vector<Touch>  mTouches;
    bool                mCancelAll = false;
};

} // namespace engine::input

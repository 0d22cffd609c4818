#pragma once
// Where a frame's input comes from: the SDL event queue, or a script fed frame by frame.

#include "engine/input/DeviceState.h"

#include <cstdint>

namespace engine::input {

/// The frame a backend is asked to fill.
struct FrameClock {
    uint64_t frame   = 0; ///< Frames gathered before this one.
    double   seconds = 0; ///< The world's unscaled time at this frame.
};

class InputBackend {
public:
    virtual ~InputBackend() = default;
    /// Applies this frame's events to `state`, whose per-frame events were already cleared.
    virtual void poll(DeviceState& state, const FrameClock& clock) = 0;
    /// True when the left mouse button is reported as a finger, so widgets see it only once.
    virtual bool mouseActsAsFinger() const { return false; }
    /// Captures the mouse in the window (hidden, reporting motion without bounds) or lets it go.
    /// Backends without a window only keep what InputSystem records.
    virtual void setCursorLocked(bool) {}
};

} // namespace engine::input

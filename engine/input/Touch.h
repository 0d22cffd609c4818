#pragma once
// A finger on the screen as game code reads it each frame.

#include "engine/core/Types.h"

namespace engine::input {

/// What a finger did this frame, as a real touch screen reports it.
enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int        fingerId = 0;           ///< Stable while the finger stays down; the lowest free id is reused.
    TouchPhase phase    = TouchPhase::Began;
    Vec2       position{0.0f};         ///< Screen pixels, origin bottom-left, +Y up.
    Vec2       deltaPosition{0.0f};    ///< Movement since last frame in pixels; zero when it began.
    float      deltaTime = 0;          ///< Seconds since this finger was last reported.
};

} // namespace engine::input

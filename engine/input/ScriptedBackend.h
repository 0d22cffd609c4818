#pragma once
// Input fed from a script or by a test: events at frame numbers or times since the script
// began, plus events queued for the very next frame. Deterministic: no device is read.

#include "engine/input/InputBackend.h"
#include "engine/input/InputScript.h"

#include <map>
#include <vector>

namespace engine::input {

class ScriptedBackend : public InputBackend {
public:
    /// Replaces the script; its frames and times count from the next frame polled.
    void load(InputScript script);
    /// True once every scripted event and drag has been applied.
    bool finished() const;

    // Events for the next frame polled (tests). Positions in screen pixels, origin bottom-left.
    void queue(ScriptEvent e);
    void touchDown(int finger, Vec2 position);
    void touchMove(int finger, Vec2 position);
    /// Moves the finger in a straight line to `position` over `frames` frames, starting next frame.
    void touchDrag(int finger, Vec2 position, int frames);
    void touchUp(int finger);
    void keyDown(KeyCode key);
    void keyUp(KeyCode key);
    /// Holds an action at `value` until released with an empty value.
    void setAction(std::string name, std::optional<Vec2> value);

    void poll(DeviceState& state, const FrameClock& clock) override;

private:
    struct Drag {
        int      finger;
        Vec2     from, to;
        uint64_t firstFrame;
        int      frames;
    };
    void apply(const ScriptEvent& e, DeviceState& state, uint64_t frame);
    void advanceDrags(DeviceState& state, uint64_t frame);
    bool due(const ScriptEvent& e, uint64_t frame, double seconds) const;

    InputScript              mScript;
    std::vector<size_t>      mByFrame, mByTime; ///< Indices into the script, each sorted by when due.
    size_t                   mNextByFrame = 0, mNextByTime = 0;
    bool                     mStarted = false;
    uint64_t                 mStartFrame = 0;
    double                   mStartSeconds = 0;
    std::vector<ScriptEvent> mQueued;
    std::vector<Drag>        mDrags;
    std::map<int, Vec2>      mFingerPositions; ///< Fingers down, for drags that start where they are.
};

} // namespace engine::input

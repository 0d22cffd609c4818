#pragma once
// Input from SDL's event queue: keyboard, mouse, touch screens and gamepads (SDL's game
// controller API). It pumps SDL_PollEvent itself; on a desktop the left mouse button stands in
// for a finger unless the cursor is captured for mouse look. A window close sets DeviceState::quit, which InputSystem::quitRequested reports.

#include "engine/input/InputBackend.h"

#include <memory>
#include <string>

namespace engine::input {

class SdlBackend : public InputBackend {
public:
    /// Starts SDL's event and game controller subsystems; null with `error` set when SDL cannot.
    static std::unique_ptr<SdlBackend> create(std::string& error);
    ~SdlBackend() override;

    void poll(DeviceState& state, const FrameClock& clock) override;
    bool mouseActsAsFinger() const override { return mMouseAsFinger; }
    /// On by default: the left mouse button presses, drags and releases finger 0.
    void setMouseActsAsFinger(bool on) { mMouseAsFinger = on; }
    /// SDL's relative mouse mode: the cursor hides, stays in the window and motion is reported
    /// without bounds; the left button is then no finger.
    void setCursorLocked(bool locked) override;

private:
    struct Devices;
    SdlBackend();

    std::unique_ptr<Devices> mDevices;
    bool                     mMouseAsFinger = true;
    bool                     mCursorLocked  = false;
};

} // namespace engine::input

#pragma once
// The raw state of every input device for one frame, as a backend writes it: keys and buttons
// held plus the edges seen this frame, mouse motion, pads, and finger contacts in order.

#include "engine/core/Types.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

#include <bitset>
#include <map>
#include <string>
#include <vector>

namespace engine::input {

/// One finger event from a backend, in the order it happened within the frame.
struct ContactEvent {
    enum class Kind : uint8_t { Down, Move, Up, Cancel };
    Kind kind   = Kind::Down;
    int  finger = 0;
    Vec2 position{0.0f}; ///< Screen pixels, origin bottom-left; unused for Up and Cancel.
};

/// A value pushed straight into an action (scripts, tests), bypassing its bindings.
struct ActionOverride {
    Vec2 value{0.0f}; ///< Buttons and values use x.
};

struct DeviceState {
    std::bitset<kKeyCount>         keysHeld, keysPressed, keysReleased;
    std::bitset<kMouseButtonCount> mouseHeld, mousePressed, mouseReleased;
    Vec2                           mousePosition{0.0f}; ///< Screen pixels, origin bottom-left.
    Vec2                           mouseDelta{0.0f};    ///< Pixels moved this frame.
    float                          mouseScroll = 0;     ///< Wheel notches this frame, + away from the user.
    std::vector<GamepadState>      gamepads;
    std::vector<ContactEvent>      contacts;
    std::map<std::string, ActionOverride, std::less<>> actionOverrides; ///< By "Map/Action" or "Action".
    /// On-screen controls ("screen:Fire") by name, as the HUD's widgets hold them; kept across frames.
    std::map<std::string, float, std::less<>> screenControls;
    bool                           quit = false;        ///< The window was asked to close.

    void pressKey(KeyCode k) { keysHeld.set(size_t(k)); keysPressed.set(size_t(k)); }
    void releaseKey(KeyCode k) { keysHeld.reset(size_t(k)); keysReleased.set(size_t(k)); }
    void pressMouse(int b) { mouseHeld.set(size_t(b)); mousePressed.set(size_t(b)); }
    void releaseMouse(int b) { mouseHeld.reset(size_t(b)); mouseReleased.set(size_t(b)); }
    void moveMouse(const Vec2& to) { mouseDelta += to - mousePosition; mousePosition = to; }
    GamepadState& pad(size_t index) {
        if (gamepads.size() <= index) gamepads.resize(index + 1);
        gamepads[index].connected = true;
        return gamepads[index];
    }
    /// Forgets the edges, motion and contacts of the last frame; held state stays.
    void clearFrameEvents() {
        keysPressed.reset(); keysReleased.reset();
        mousePressed.reset(); mouseReleased.reset();
        mouseDelta  = Vec2(0.0f);
        mouseScroll = 0;
        contacts.clear();
    }
};

} // namespace engine::input

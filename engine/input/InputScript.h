#pragma once
// Scripted input for tests and `bocage sim --input FILE`: one JSON object per line (or a JSON
// array of them), each applied at a frame number or a time since the script began.
//
//   {"frame": 10, "touch": "down", "finger": 0, "pos": [640, 360]}
//   {"frame": 12, "touch": "drag", "finger": 0, "pos": [800, 360], "frames": 6}
//   {"frame": 20, "touch": "up", "finger": 0}
//   {"time": 1.5, "keyDown": "w"}          {"time": 2.0, "keyUp": "w"}
//   {"frame": 3, "mouse": [100, 200]}      {"frame": 4, "mouseDown": 0}   {"frame": 5, "scroll": 1}
//   {"frame": 6, "padDown": "a"}           {"frame": 6, "padAxis": "leftx", "value": 0.5}
//   {"frame": 7, "action": "Tank/Fire", "value": 1}   ("value": [x, y] for 2-D, null releases)
//   {"frame": 90, "quit": true}
// Positions are screen pixels with the origin at the bottom left; fingers are 0..63, pads 0..15,
// and a value out of range is an error, never wrapped. Blank lines and lines that start with "#"
// or "//" are skipped.

#include "engine/core/Types.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::input {

struct ScriptEvent {
    enum class Kind : uint8_t {
        TouchDown, TouchMove, TouchUp, TouchCancel, TouchDrag,
        KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, Scroll,
        PadDown, PadUp, PadAxis, Action, Quit
    };
    Kind                kind  = Kind::Quit;
    int64_t             frame = -1;   ///< Frames since the script began; -1 when timed.
    double              time  = -1;   ///< Unscaled seconds since the script began; -1 when by frame.
    int                 line  = 0;    ///< Where it came from, for messages.
    int                 finger = 0;
    Vec2                position{0.0f};
    int                 frames = 1;   ///< Length of a drag in frames.
    KeyCode             key    = KeyCode::None;
    int                 mouseButton = 0;
    int                 pad    = 0;
    GamepadButton       padButton = GamepadButton::A;
    GamepadAxis         padAxis   = GamepadAxis::LeftX;
    float               value  = 0;   ///< Scroll notches or pad axis value.
    std::string         action{};
    std::optional<Vec2> actionValue{}; ///< Empty releases the action back to its bindings.
};

struct InputScript {
    std::string              file;
    std::vector<ScriptEvent> events; ///< In file order.
};

/// Parses a script's text; throws ContentError naming `fileName` and the line (or array entry).
InputScript parseInputScript(std::string_view text, const std::string& fileName);
/// Reads and parses a script file; throws ContentError when it is missing or broken.
InputScript loadInputScript(const std::string& path);

} // namespace engine::input

#pragma once
// Named axes and virtual buttons (content/input/axes.json). Each axis combines digital inputs
// (keys, mouse and pad buttons) smoothed by sensitivity and gravity, an analogue pad axis with a
// dead zone, or mouse motion; the input with the largest magnitude wins.
//
//   {"axes": [{"name": "Horizontal", "negative": ["a", "left"], "positive": ["d", "right"],
//              "gamepadAxis": "leftx", "gravity": 3, "sensitivity": 3, "deadZone": 0.19, "snap": true},
//             {"name": "Fire1", "positive": ["left ctrl", "mouse 0", "gamepad a"]},
//             {"name": "Mouse X", "mouseAxis": "x", "sensitivity": 0.1}]}
// Digital inputs are key names, "mouse N" or "gamepad BUTTON".

#include "engine/input/DeviceState.h"

#include <nlohmann/json_fwd.hpp>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine::input {

/// One digital input of an axis.
struct DigitalSource {
    enum class Kind : uint8_t { Key, Mouse, Pad };
    Kind          kind = Kind::Key;
    KeyCode       key  = KeyCode::None;
    int           mouseButton = 0;
    GamepadButton padButton   = GamepadButton::A;
    /// Down now, or pressed at any moment of this frame.
    bool held(const DeviceState& s) const;
};

/// What an axis is made of, as the table gives it.
struct AxisDef {
    enum class Mouse : uint8_t { None, X, Y, Scroll };
    std::string                name;
    std::vector<DigitalSource> positive, negative;
    GamepadAxis                padAxis   = GamepadAxis::Count; ///< Count: none.
    Mouse                      mouseAxis = Mouse::None;
    float gravity     = 3;     ///< Units per second back to 0 once released.
    float sensitivity = 3;     ///< Units per second toward a held direction; scales mouse motion.
    float deadZone    = 0.001f;///< Analogue values below this read 0.
    bool  snap        = false; ///< Jump to 0 when the opposite direction is pressed.
    bool  invert      = false;
};

class AxisTable {
public:
    /// Parses a table; throws ContentError naming `file`, the axis and the field.
    static AxisTable parse(const nlohmann::json& doc, const std::string& file);
    /// Reads content/input/axes.json or another file; throws ContentError.
    static AxisTable load(const std::string& path);

    /// Advances smoothing and button edges by one frame of `deltaTime` unscaled seconds.
    void update(const DeviceState& state, float deltaTime);

    bool has(std::string_view name) const { return indexOf(name) >= 0; }
    /// Smoothed value, -1..1 for keys and pads; mouse axes are unbounded. 0 for an unknown name.
    float axis(std::string_view name) const;
    /// Unsmoothed value: -1, 0 or 1 for keys, the dead-zoned pad value, mouse motion.
    float axisRaw(std::string_view name) const;
    /// Held: a positive digital input down, or the value past half way.
    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;
    const std::vector<AxisDef>& axes() const { return mDefs; }

private:
    struct AxisState {
        float smoothed = 0; ///< The digital inputs after sensitivity and gravity.
        float value = 0, raw = 0;
        bool  held = false, wasHeld = false;
    };
    int indexOf(std::string_view name) const;
    /// The axis, or null after logging (once per name) that the table has none.
    const AxisState* find(std::string_view name) const;

    std::string            mFile;
    std::vector<AxisDef>   mDefs;
    std::vector<AxisState> mStates;
    mutable std::set<std::string, std::less<>> mReportedUnknown;
};

} // namespace engine::input

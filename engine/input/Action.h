#pragma once
// Action-based input: an action ("Fire", "Move") is bound as data to controls and reports
// started, performed and cancelled phases with a button, value or 2-D value.

#include "engine/input/AxisTable.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::input {

enum class ActionType : uint8_t {
    Button,  ///< Pressed past half way: started and performed; released: cancelled.
    Value,   ///< Leaves 0: started and performed; each change: performed; back to 0: cancelled.
    Vector2, ///< As Value, on the vector's length.
};

/// Where an action is in its press; Canceled lasts the one frame it happened in.
enum class ActionPhase : uint8_t { Waiting, Started, Performed, Canceled };

/// One control read as a 2-D value per frame (scalars in x). Paths: "key:w", "mouse:left",
/// "mouse:delta", "mouse:position", "mouse:scroll", "gamepad:a", "gamepad:leftStick",
/// "gamepad:lefttrigger", "axis:Horizontal" (the axes table), "button:Fire1" (the axes table),
/// "screen:Fire" (an on-screen control of the HUD, 0 when no widget holds it).
struct Control {
    enum class Kind : uint8_t { Key, MouseButton, MouseDelta, MousePosition, MouseScroll, PadButton, PadAxis,
                                PadStick, TableAxis, TableButton, Screen };
    Kind          kind = Kind::Key;
    KeyCode       key  = KeyCode::None;
    int           index = 0;      ///< Mouse button, or 0/1 for the left/right stick.
    GamepadButton padButton = GamepadButton::A;
    GamepadAxis   padAxis   = GamepadAxis::LeftX;
    std::string   name;           ///< Axes-table entry or on-screen control.

    Vec2 read(const DeviceState& s, const AxisTable& axes) const;
    /// A mouse button, motion or wheel: what the mouse does for the game, not as a pointer.
    bool isMouseAction() const { return kind == Kind::MouseButton || kind == Kind::MouseDelta || kind == Kind::MouseScroll; }
};

/// A control, or a composite of controls making one value.
struct Binding {
    enum class Kind : uint8_t { Single, Axis1D, Vector2D };
    Kind    kind = Kind::Single;
    Control control;                           ///< Single.
    Control negative, positive;                ///< Axis1D.
    Control up, down, left, right;             ///< Vector2D; diagonals are normalised.

    Vec2 read(const DeviceState& s, const AxisTable& axes) const;
    bool usesMouseActions() const;
};

class Action {
public:
    using Callback = std::function<void(const Action&)>;

    Action(std::string mapName, std::string name, ActionType type, std::vector<Binding> bindings);

    const std::string& name() const { return mName; }
    const std::string& mapName() const { return mMap; }
    ActionType         type() const { return mType; }
    ActionPhase        phase() const { return mPhase; }

    /// Button: 0 or the pressed amount; Value: the value; Vector2: the vector's length.
    float value() const;
    Vec2  vector() const { return mValue; }
    bool  isPressed() const { return mActuated; }
    bool  wasPressedThisFrame() const { return mStartedThisFrame; }
    bool  wasReleasedThisFrame() const { return mCanceledThisFrame; }
    /// Performed this frame.
    bool  triggered() const { return mPerformedThisFrame; }

    // Called inside the input step of the frame, in this order within one frame.
    std::vector<Callback> started, performed, canceled;

    /// Advances the phase with this frame's value; fires the callbacks.
    void update(const Vec2& value);

    const std::vector<Binding>& bindings() const { return mBindings; }

private:
    std::string          mMap, mName;
    ActionType           mType;
    std::vector<Binding> mBindings;
    ActionPhase          mPhase = ActionPhase::Waiting;
    Vec2                 mValue{0.0f};
    bool                 mActuated = false;
    bool                 mStartedThisFrame = false, mPerformedThisFrame = false, mCanceledThisFrame = false;
};

} // namespace engine::input

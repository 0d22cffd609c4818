#pragma once
// Gamepad buttons and axes in the layout of SDL's game controller database (an Xbox-style pad).

#include <array>
#include <cstdint>
#include <string_view>

namespace engine::input {

enum class GamepadButton : uint8_t {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight, Count
};
inline constexpr int kGamepadButtonCount = int(GamepadButton::Count);

/// Sticks run -1..1 with +Y up (pushed forward); triggers run 0..1.
enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
inline constexpr int kGamepadAxisCount = int(GamepadAxis::Count);

/// One connected pad this frame.
struct GamepadState {
    bool                                     connected = false;
    std::array<bool, kGamepadButtonCount>    buttons{};
    std::array<float, kGamepadAxisCount>     axes{};

    bool  button(GamepadButton b) const { return buttons[size_t(b)]; }
    float axis(GamepadAxis a) const { return axes[size_t(a)]; }
};

/// Button by its content-file name ("a", "leftshoulder", "dpup"); Count when unknown.
GamepadButton gamepadButtonFromName(std::string_view name);
/// Axis by its content-file name ("leftx", "righttrigger"); Count when unknown.
GamepadAxis gamepadAxisFromName(std::string_view name);

} // namespace engine::input

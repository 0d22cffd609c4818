/*
 * Turns button and axis names into enum values by comparing them, case-sensitively, with tables
 * indexed by the enums.
 */
#include "engine/input/Gamepad.h"

namespace engine::input {

namespace {
// The order must match GamepadButton, since the index of the match is cast to the enum: "x" is at
// 2, GamepadButton::X.
constexpr std::array<std::string_view, kGamepadButtonCount> kButtonNames = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder", "rightshoulder",
    "dpup", "dpdown", "dpleft", "dpright"};
constexpr std::array<std::string_view, kGamepadAxisCount> kAxisNames = {
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
} // namespace

GamepadButton gamepadButtonFromName(std::string_view name) {
    for (int i = 0; i < kGamepadButtonCount; ++i)
        if (kButtonNames[i] == name) return GamepadButton(i);
    return GamepadButton::Count;
}

GamepadAxis gamepadAxisFromName(std::string_view name) {
    for (int i = 0; i < kGamepadAxisCount; ++i)
        if (kAxisNames[i] == name) return GamepadAxis(i);
    return GamepadAxis::Count;
}

} // namespace engine::input

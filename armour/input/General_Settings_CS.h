#pragma once
// Process-wide settings of the tank controls.

namespace armour {

struct General_Settings_CS {
    /// Input type for tanks made from now on: 0 stepwise keyboard, 1 keyboard and mouse or touch,
    /// 2 single stick, 3 twin sticks, 4 triggers, 10 AI, 99 demo camera. The tank controls read it.
    static int Input_Type;
};

} // namespace armour

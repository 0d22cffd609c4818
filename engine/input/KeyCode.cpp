/*
 * Maps keys and mouse buttons to and from their content-file names by scanning tables indexed by
 * value.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine::input {

namespace {
// Expands the same list as the KeyCode enum, so both keep one order: "none" is 0, "a" is 1, like
// KeyCode::A.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "none",
#define BOCAGE_KEY_NAME(id, name) name,
    BOCAGE_KEY_CODES(BOCAGE_KEY_NAME)
#undef BOCAGE_KEY_NAME
};
constexpr std::array<std::string_view, kMouseButtonCount> kMouseNames = {"mouse 0", "mouse 1", "mouse 2"};
} // namespace

KeyCode keyFromName(std::string_view name) {
    for (int i = 1; i < kKeyCount; ++i)
        if (kKeyNames[i] == name) return KeyCode(i);
    return KeyCode::None;
}

std::string_view keyName(KeyCode key) {
    int i = int(key);
    return i >= 0 && i < kKeyCount ? kKeyNames[i] : kKeyNames[0];
}

int mouseButtonFromName(std::string_view name) {
    for (int i = 0; i < kMouseButtonCount; ++i)
        if (kMouseNames[i] == name) return i;
    return -1;
}

} // namespace engine::input

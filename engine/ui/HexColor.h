#pragma once
// Colours written as "#RRGGBB" or "#RRGGBBAA", as rich text and sprite ids give them.

#include "engine/core/Types.h"

#include <optional>
#include <string_view>

namespace engine::ui {

/// The colour, or nothing when `hex` is not "#" and 6 or 8 hex digits; alpha defaults to 1.
std::optional<Color> parseHexColor(std::string_view hex);

} // namespace engine::ui

#pragma once
// The texts of one kill-feed line: names in their side's colour as rich-text tags, and how long
// a line stays for the number of kills waiting to be shown.

#include "engine/core/Types.h"

#include <string>
#include <string_view>

namespace battle {

/// "RRGGBB" in upper case: each channel × 255, rounded and clamped to 0..255; alpha is left out.
std::string hexColor(const engine::Color& color);
/// `name` in `color` as a rich-text colour tag.
std::string coloredName(std::string_view name, const engine::Color& color);
/// The killer part of a line: the coloured name followed by the weapon in brackets.
std::string killerText(std::string_view name, const engine::Color& color, std::string_view weapon);
/// Seconds a line stays when `queued` kills (the shown one included) were waiting.
float feedDisplaySeconds(size_t queued);

} // namespace battle

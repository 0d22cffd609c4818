#pragma once
// Direction of mixed text with FriBidi. Widgets read left to right (the game's languages do),
// so a paragraph's base level is 0: a right-to-left name sits where it comes in the text and
// reads right to left inside, with whatever follows it (a weapon tag) to its right.

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::ui {

/// Embedding level of every code point of `text`: even reads left to right, odd right to left.
/// Empty when every level is 0 (no right-to-left character), the common case, found cheaply.
std::vector<uint8_t> bidiLevels(std::u32string_view text);

/// Indices 0..levels.size()-1 in visual order, left to right: every stretch at a level or
/// above, from the highest level down to 1, read backwards.
std::vector<size_t> visualOrder(const std::vector<uint8_t>& levels);

} // namespace engine::ui

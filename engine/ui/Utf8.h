#pragma once
// UTF-8 decoding for texts.

#include <cstdint>
#include <string_view>

namespace engine::ui {

/// Code point shown for bytes that are not valid UTF-8.
inline constexpr uint32_t kReplacementChar = 0xFFFD;

/// Decodes the code point at `pos` and moves `pos` past it; broken sequences give U+FFFD.
uint32_t decodeUtf8(std::string_view text, size_t& pos);

} // namespace engine::ui

/*
 * Decodes one code point per call; bad input gives U+FFFD and moves pos by a single byte, so a
 * caller's loop still advances and can pick up the next valid lead byte.
 */
#include "engine/ui/Utf8.h"

namespace engine::ui {

uint32_t decodeUtf8(std::string_view s, size_t& pos) {
    auto byte = [&](size_t i) { return uint8_t(s[i]); };
    // Needs pos < s.size(): the lead byte is read before any length check.
    uint8_t lead = byte(pos);
    int     length;
    uint32_t cp;
    if (lead < 0x80) { ++pos; return lead; }
    if ((lead & 0xE0) == 0xC0) { length = 2; cp = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; cp = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; cp = lead & 0x07; }
    else { ++pos; return kReplacementChar; }
    if (pos + size_t(length) > s.size()) { ++pos; return kReplacementChar; }
    for (int i = 1; i < length; ++i) {
        uint8_t b = byte(pos + size_t(i));
        if ((b & 0xC0) != 0x80) { ++pos; return kReplacementChar; }
        cp = cp << 6 | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not text.
    static constexpr uint32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
    // The bytes C0 80 decode to 0, below the two-byte minimum 0x80, and are rejected as overlong.
    if (cp < kMinForLength[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) { ++pos; return kReplacementChar; }
    pos += size_t(length);
    return cp;
}

} // namespace engine::ui

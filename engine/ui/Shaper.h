#pragma once
// Shapes runs of text in one font face with HarfBuzz: the joined and contextual forms of Arabic,
// the conjuncts and reordered vowel signs of Devanagari, and the mark positions of both. Shaped
// runs are kept by their text, so a label laid out again costs a look-up.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;
struct hb_buffer_t;

namespace engine::ui {

/// One glyph of a shaped run, in font units.
struct ShapedGlyph {
    uint32_t glyph   = 0; ///< Glyph index in the face.
    uint32_t cluster = 0; ///< Index in the run's text of the first code point it stands for.
    int32_t  advance = 0;
    int32_t  offsetX = 0, offsetY = 0; ///< From the pen; +Y up.
};

class Shaper {
public:
    /// Over face `faceIndex` of the font file bytes in `data`, which must outlive it.
    Shaper(const std::vector<unsigned char>& data, int faceIndex);
    ~Shaper();
    Shaper(const Shaper&)            = delete;
    Shaper& operator=(const Shaper&) = delete;

    /// The glyphs of `text` in logical order (the order of their clusters), whichever way the
    /// run reads; a right-to-left run is shaped as such (mirrored brackets, Arabic joining).
    /// The reference holds until the next call.
    const std::vector<ShapedGlyph>& shape(std::u32string_view text, bool rightToLeft);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::u32string_view s) const { return std::hash<std::u32string_view>{}(s); }
    };
    using RunCache = std::unordered_map<std::u32string, std::vector<ShapedGlyph>, Hash, std::equal_to<>>;

    hb_blob_t*   mBlob   = nullptr;
    hb_face_t*   mFace   = nullptr;
    hb_font_t*   mFont   = nullptr;
    hb_buffer_t* mBuffer = nullptr;
    RunCache     mRuns[2]; ///< Left-to-right and right-to-left runs.
};

} // namespace engine::ui

#pragma once
// Places the glyphs of styled runs in a box: lines broken at spaces (and between Chinese and
// Japanese characters) when wrapping, aligned horizontally and vertically. Complex scripts
// (Arabic, Devanagari) are shaped, and right-to-left stretches read right to left in lines that
// read left to right.

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiRect.h"

#include <vector>

namespace engine::ui {

enum class TextAnchor : uint8_t {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

struct TextStyle {
    int        pixelSize   = 14;
    TextAnchor alignment   = TextAnchor::UpperLeft;
    bool       wrap        = true;
    float      lineSpacing = 1;    ///< Multiplies the font's line height.
    bool       bold        = false;///< Whole text bold, as well as <b> runs.
};

/// One glyph's quad, in pixels from the box's bottom-left corner (+Y up).
struct PlacedGlyph {
    UiRect quad;
    int    atlasX = 0, atlasY = 0;
    int    run    = 0; ///< Index of the run it came from, for its colour.
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    int      lineCount  = 0;
    float    width      = 0; ///< Widest line in pixels.
    float    height     = 0; ///< All lines in pixels.
    uint64_t generation = 0; ///< The font atlas generation the glyphs are placed in.
};

/// Lays out `runs` in a box of `boxWidth` by `boxHeight` pixels.
TextLayoutResult layoutText(const std::vector<TextRun>& runs, Font& font, const TextStyle& style, float boxWidth,
                            float boxHeight);

} // namespace engine::ui

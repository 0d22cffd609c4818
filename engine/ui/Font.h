#pragma once
// A TrueType/OpenType font (a collection's face too) rasterised with stb_truetype into a glyph
// atlas as glyphs are first drawn, with fallback faces for scripts it lacks; each face shapes
// runs of text with HarfBuzz (Shaper.h). Sizes are pixels per em. The default font is WenQuanYi
// Micro Hei from Debian's fonts-wqy-microhei (Latin, Chinese, Japanese, Korean), with Noto faces
// from fonts-noto-core as fallbacks for Thai, Devanagari and Arabic.
//
// Font ids in content: "default", or a font file (absolute, or inside the content directory),
// with "#N" after it for face N of a collection.

#include "engine/core/Asset.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Shaper.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::ui {

/// One glyph at one size, placed in the atlas.
struct Glyph {
    float advance = 0;          ///< Pixels the pen moves after it.
    int   left = 0, top = 0;    ///< Bitmap top-left from the pen on the baseline; `top` is up.
    int   width = 0, height = 0;///< Bitmap pixels; 0 for blanks.
    int   atlasX = 0, atlasY = 0;
};

/// Vertical metrics at one size, in pixels.
struct LineMetrics {
    float ascent = 0;  ///< Above the baseline.
    float descent = 0; ///< Below the baseline, as a positive number.
    float lineGap = 0;
    float lineHeight() const { return ascent + descent + lineGap; }
};

class Font {
public:
    /// Opens face `faceIndex` of a font file; null with `error` naming the file when it cannot.
    static std::shared_ptr<Font> open(const std::string& path, int faceIndex, std::string& error);
    /// The shared default font, with fallback faces for scripts it lacks; null (logged once)
    /// when no default font file is installed.
    static std::shared_ptr<Font> defaultFont();
    /// Adds a face tried for glyphs the earlier faces lack; false with `error` when it cannot.
    bool addFallback(const std::string& path, std::string& error);

    ~Font();
    Font(const Font&)            = delete;
    Font& operator=(const Font&) = delete;

    /// The glyph of a code point on its own, rasterised into the atlas on first use; synthetic
    /// bold thickens it.
    const Glyph& glyph(uint32_t codepoint, int pixelSize, bool bold);
    LineMetrics  lineMetrics(int pixelSize) const;
    /// Extra advance in pixels between two code points.
    float        kerning(uint32_t left, uint32_t right, int pixelSize) const;
    bool         hasGlyph(uint32_t codepoint) const;

    // Faces by number: 0 is the font's own, then its fallbacks in the order they were added.
    /// The first face that has `codepoint`, else 0 (whose missing-glyph box it draws).
    int          faceFor(uint32_t codepoint) const;
    bool         faceHasGlyph(int face, uint32_t codepoint) const;
    /// Glyph `glyphIndex` of `face`, as glyph() makes it.
    const Glyph& faceGlyph(int face, uint32_t glyphIndex, int pixelSize, bool bold);
    /// `text` shaped in `face` (see Shaper::shape); positions in font units.
    const std::vector<ShapedGlyph>& shape(int face, std::u32string_view text, bool rightToLeft);
    /// Pixels per font unit of `face` at `pixelSize`.
    float        unitScale(int face, int pixelSize) const;
    /// Pixels synthetic bold adds to a glyph's width and advance.
    static int   boldWidening(int pixelSize);

    const UiTexture&  texture() const { return mAtlas.texture(); }
    /// Goes up when the atlas was emptied; glyphs held from before must be fetched again.
    uint64_t          generation() const { return mAtlas.generation(); }

    struct Face;

private:
    Font();
    bool rasterise(const Face& face, uint32_t glyphIndex, int pixelSize, bool bold, Glyph& out);

    std::vector<std::unique_ptr<Face>>  mFaces; ///< The font's own, then the fallbacks.
    GlyphAtlas                          mAtlas;
    std::unordered_map<uint64_t, Glyph> mGlyphs;          ///< By face, glyph index, size and weight.
    std::unordered_map<uint64_t, Glyph> mCodepointGlyphs; ///< glyph()'s, by code point, size and weight.
};

} // namespace engine::ui

namespace engine {
template <>
struct AssetLoader<ui::Font> {
    static std::shared_ptr<ui::Font> load(std::string_view id, std::string& error);
};
} // namespace engine

/*
 * Loads font faces and rasterises their glyphs on demand into one atlas per Font. glyph() picks a
 * face for a code point and goes through faceGlyph(), while shaped text takes glyph indices from
 * shape() and asks faceGlyph() directly. Two caches sit in front of the atlas and are emptied
 * together with it when it fills up, so a Glyph reference must not be held across a change of
 * generation(). The asset loader at the end maps content ids to fonts.
 */
#include "engine/ui/Font.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine::ui {

namespace {

/// Default font files, the first one present wins.
constexpr const char* kDefaultFontFiles[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
};
/// Faces tried, in order, for glyphs the default font lacks (Debian's fonts-noto-core): unit
/// names come in Thai, Devanagari and Arabic too.
constexpr const char* kFallbackFontFiles[] = {
    "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
};
// glyphKey's size field holds at most 1023; a higher limit than that would spill into the bold
// bit.
constexpr int kMaxPixelSize = 512;
/// Synthetic bold widens strokes by this share of the size, at least one pixel.
constexpr float kBoldWidening = 1.0f / 24.0f;

/// Glyph indices are 16-bit in OpenType, sizes at most kMaxPixelSize (10 bits).
uint64_t glyphKey(int face, uint32_t glyphIndex, int pixelSize, bool bold) {
    // Bits 0-15 hold the glyph, 16-25 the size, 26 bold, and 27 upwards the face. Glyph 5 at size
    // 32, bold, in face 1 gives 0xC200005.
    return uint64_t(glyphIndex & 0xFFFF) | uint64_t(pixelSize) << 16 | uint64_t(bold ? 1 : 0) << 26 | uint64_t(face) << 27;
}

uint64_t codepointKey(uint32_t codepoint, int pixelSize, bool bold) {
    // Code points reach 0x10FFFF, which takes 21 bits, so the size starts at bit 21. The face is
    // left out because faceFor() derives it from the code point.
    return uint64_t(codepoint) | uint64_t(pixelSize) << 21 | uint64_t(bold ? 1 : 0) << 40;
}

} // namespace

// `info` points into the bytes of `data`, so these must stay unchanged for as long as the face is
// used.
struct Font::Face {
    std::vector<unsigned char> data;
    int                        index = 0; ///< Face in a collection.
    stbtt_fontinfo             info{};
    std::unique_ptr<Shaper>    shaper;    ///< Made when the face first shapes a run.
    float emScale(int pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, float(pixelSize)); }
};

// Size 48 widens by 2 pixels; size 10 rounds to 0 and is raised to 1.
int Font::boldWidening(int pixelSize) { return std::max(1, int(std::lround(float(pixelSize) * kBoldWidening))); }

// Defined here because destroying mFaces needs the complete Face type, which the header only
// declares.
Font::Font() = default;
Font::~Font() = default;

/// Reads face `faceIndex` of a font file; null with `error` naming the file when it cannot.
static std::unique_ptr<Font::Face> readFace(const std::string& path, int faceIndex, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the font file";
        return nullptr;
    }
    auto face   = std::make_unique<Font::Face>();
    face->index = faceIndex;
    face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const unsigned char* bytes = face->data.data();
    // An empty file skips the stb call, which would read the header bytes. A face number the file
    // does not have also yields a negative offset.
    int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes, faceIndex);
    if (offset < 0 || !stbtt_InitFont(&face->info, bytes, offset)) {
        error = path + ": not a TrueType/OpenType font, or it has no face " + std::to_string(faceIndex);
        return nullptr;
    }
    return face;
}

std::shared_ptr<Font> Font::open(const std::string& path, int faceIndex, std::string& error) {
    auto face = readFace(path, faceIndex, error);
    if (!face) return nullptr;
    // std::make_shared cannot reach the private constructor.
    std::shared_ptr<Font> font(new Font());
    font->mFaces.push_back(std::move(face));
    return font;
}

bool Font::addFallback(const std::string& path, std::string& error) {
    auto face = readFace(path, 0, error);
    if (!face) return false;
    mFaces.push_back(std::move(face));
    return true;
}

int Font::faceFor(uint32_t codepoint) const {
    // Glyph index 0 means "not in this face". Faces are tried in the order they were added, so the
    // font's own glyphs win over a fallback's.
    for (size_t f = 0; f < mFaces.size(); ++f)
        if (stbtt_FindGlyphIndex(&mFaces[f]->info, int(codepoint)) != 0) return int(f);
    return 0; // its "missing glyph" box
}

bool Font::faceHasGlyph(int face, uint32_t codepoint) const {
    return stbtt_FindGlyphIndex(&mFaces[size_t(face)]->info, int(codepoint)) != 0;
}

// `face` is not range-checked; use a number from faceFor(). Multiply the resulting positions by
// unitScale() to get pixels.
const std::vector<ShapedGlyph>& Font::shape(int face, std::u32string_view text, bool rightToLeft) {
    Face& f = *mFaces[size_t(face)];
    if (!f.shaper) f.shaper = std::make_unique<Shaper>(f.data, f.index);
    return f.shaper->shape(text, rightToLeft);
}

float Font::unitScale(int face, int pixelSize) const {
    // Clamped as in faceGlyph(), so positions match the bitmaps: size 600 is scaled as 512 in
    // both.
    return mFaces[size_t(face)]->emScale(std::clamp(pixelSize, 1, kMaxPixelSize));
}

std::shared_ptr<Font> Font::defaultFont() {
    // Runs once per process and keeps its result, even null, so a font installed later is not
    // picked up until a restart.
    static std::shared_ptr<Font> font = [] {
        std::string errors;
        for (const char* file : kDefaultFontFiles) {
            std::string error;
            if (std::filesystem::exists(file))
                if (auto f = open(file, 0, error)) {
                    // A fallback that fails to load is skipped without a message; its error text
                    // is dropped when the font is returned.
                    for (const char* fallback : kFallbackFontFiles)
                        if (std::filesystem::exists(fallback)) f->addFallback(fallback, error);
                    return f;
                }
            errors += (errors.empty() ? "" : "; ") + (error.empty() ? std::string(file) + ": missing" : error);
        }
        log::error("ui: no default font (install fonts-wqy-microhei): " + errors);
        return std::shared_ptr<Font>();
    }();
    return font;
}

// faceFor() also answers 0 when no face has the code point, so the face has to be asked again.
bool Font::hasGlyph(uint32_t codepoint) const { return faceHasGlyph(faceFor(codepoint), codepoint); }

LineMetrics Font::lineMetrics(int pixelSize) const {
    const Face& face = *mFaces.front();
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
    float s = face.emScale(pixelSize);
    // Only the font's own face counts, so fallback glyphs do not change the line height. stb gives
    // the descent as negative below the baseline, hence the sign change.
    return {float(ascent) * s, float(-descent) * s, float(gap) * s};
}

float Font::kerning(uint32_t left, uint32_t right, int pixelSize) const {
    int face = faceFor(left);
    if (face != faceFor(right)) return 0.0f; // no kerning across faces
    const Face& f = *mFaces[size_t(face)];
    return float(stbtt_GetCodepointKernAdvance(&f.info, int(left), int(right))) * f.emScale(pixelSize);
}

const Glyph& Font::glyph(uint32_t codepoint, int pixelSize, bool bold) {
    // Clamping before building the key lets all oversized requests share one entry.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    uint64_t key = codepointKey(codepoint, pixelSize, bold);
    if (auto it = mCodepointGlyphs.find(key); it != mCodepointGlyphs.end()) return it->second;
    int   face = faceFor(codepoint);
    Glyph g = faceGlyph(face, uint32_t(stbtt_FindGlyphIndex(&mFaces[size_t(face)]->info, int(codepoint))), pixelSize, bold);
    // Inserted only after faceGlyph(), which may empty this map. Rehashing leaves references to
    // unordered_map elements valid, so the result lasts until the next clear.
    return mCodepointGlyphs.emplace(key, g).first->second;
}

const Glyph& Font::faceGlyph(int face, uint32_t glyphIndex, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    uint64_t key = glyphKey(face, glyphIndex, pixelSize, bold);
    if (auto it = mGlyphs.find(key); it != mGlyphs.end()) return it->second;
    const Face& f = *mFaces[size_t(face)];
    Glyph g;
    if (!rasterise(f, glyphIndex, pixelSize, bold, g)) {
        // Full: start the atlas again. Texts notice through generation() and fetch anew.
        mAtlas.clear();
        // Cached glyphs hold atlas positions whose pixels are now gone, so both maps must go with
        // the atlas.
        mGlyphs.clear();
        mCodepointGlyphs.clear();
        // Caching the failure as a blank glyph that keeps its advance stops every later request
        // for it from emptying the atlas again.
        if (!rasterise(f, glyphIndex, pixelSize, bold, g)) g.width = g.height = 0; // larger than the atlas
    }
    return mGlyphs.emplace(key, g).first->second;
}

// Returns false only when the atlas has no room; a blank glyph succeeds without taking any.
bool Font::rasterise(const Face& face, uint32_t glyphIndex, int pixelSize, bool bold, Glyph& g) {
    const stbtt_fontinfo& info = face.info;
    float s = face.emScale(pixelSize);
    int   index = int(glyphIndex);
    int   advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    stbtt_GetGlyphBitmapBox(&info, index, s, s, &x0, &y0, &x1, &y1);
    int extra = bold ? boldWidening(pixelSize) : 0;
    g.advance = float(advance) * s + float(extra);
    g.left    = x0;
    // stb's box has y pointing down from the baseline: y0 = -20 and y1 = 4 give top 20 and height
    // 24.
    g.top     = -y0;
    // An empty box, such as a space, stays at width 0 even in bold; only its advance grows.
    g.width   = x1 > x0 ? x1 - x0 + extra : 0;
    g.height  = y1 > y0 ? y1 - y0 : 0;
    if (g.width == 0 || g.height == 0) {
        g.width = g.height = 0;
        return true;
    }
    if (!mAtlas.place(g.width, g.height, g.atlasX, g.atlasY)) return false;

    int plain = x1 - x0;
    std::vector<uint8_t> coverage(size_t(g.width) * size_t(g.height), 0);
    // The row stride is the widened width: a 10-pixel glyph with extra 2 fills 10 of every 12
    // bytes, leaving two zero columns on the right for the bold pass.
    stbtt_MakeGlyphBitmap(&info, coverage.data(), plain, g.height, g.width, s, s, index);
    if (extra > 0) {
        // Each pixel takes the strongest coverage of the `extra` pixels to its left.
        for (int row = 0; row < g.height; ++row) {
            uint8_t* line = &coverage[size_t(row) * size_t(g.width)];
            // Going right to left reads neighbours not yet widened. With extra 1, the row 9 0 0
            // becomes 9 9 0; left to right it would smear into 9 9 9.
            for (int col = g.width - 1; col >= 0; --col)
                for (int k = 1; k <= extra && col - k >= 0; ++k) line[col] = std::max(line[col], line[col - k]);
        }
    }
    mAtlas.write(g.atlasX, g.atlasY, g.width, g.height, coverage.data());
    return true;
}

} // namespace engine::ui

namespace engine {

std::shared_ptr<ui::Font> AssetLoader<ui::Font>::load(std::string_view id, std::string& error) {
    // "default" gives the shared font with its fallbacks; any other id opens a separate Font with
    // its own atlas and no fallback faces.
    if (id == "default") {
        auto f = ui::Font::defaultFont();
        if (!f) error = "no default font is installed (fonts-wqy-microhei)";
        return f;
    }
    std::string path(id);
    int         face = 0;
    // An id ending in ".ttc#2" opens face 2 of that file; the last '#' is the one that counts.
    if (size_t hash = path.rfind('#'); hash != std::string::npos) {
        std::string index = path.substr(hash + 1);
        // std::stoi would throw on an empty suffix and read "2x" as 2, so anything but digits is
        // refused first.
        if (index.empty() || index.find_first_not_of("0123456789") != std::string::npos) {
            error = std::string(id) + ": the face after '#' must be a number";
            return nullptr;
        }
        face = std::stoi(index);
        path.resize(hash);
    }
    if (!std::filesystem::path(path).is_absolute()) path = contentPath(path);
    return ui::Font::open(path, face, error);
}

} // namespace engine

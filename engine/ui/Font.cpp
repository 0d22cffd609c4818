/*
 * Opens font files, answers metric queries and turns glyphs into atlas bitmaps on demand. glyph()
 * looks in the cache first; on a miss rasterise() picks a face through faceFor(), reserves atlas
 * space and writes the coverage. When the atlas is full, atlas and cache are emptied together,
 * because cached entries hold atlas positions, and the glyph is tried once more. Kerning and
 * hasGlyph() also go through faceFor(), so they agree with the face that is drawn.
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
constexpr int kMaxPixelSize = 512;
/// Synthetic bold widens strokes by this share of the size, at least one pixel.
constexpr float kBoldWidening = 1.0f / 24.0f;

// Packs the three parts into separate bits: Unicode code points fit in the low 21, the size, at
// most 512 after clamping, takes bits 21 to 30, and bold is bit 40.
uint64_t glyphKey(uint32_t codepoint, int pixelSize, bool bold) {
    return uint64_t(codepoint) | uint64_t(pixelSize) << 21 | uint64_t(bold ? 1 : 0) << 40;
}

// At 48 pixels this gives 2; at 8 pixels a third of a pixel rounds to 0 and is raised to 1, so
// small bold text still thickens.
int boldExtra(int pixelSize) { return std::max(1, int(std::lround(float(pixelSize) * kBoldWidening))); }

} // namespace

// `info` keeps pointing into `data`, so the bytes must stay in place for as long as the face is
// used.
struct Font::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo             info{};
    float emScale(int pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, float(pixelSize)); }
};

Font::Font() = default;
Font::~Font() = default;

/// Reads face `faceIndex` of a font file; null with `error` naming the file when it cannot.
static std::unique_ptr<Font::Face> readFace(const std::string& path, int faceIndex, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the font file";
        return nullptr;
    }
    auto face = std::make_unique<Font::Face>();
    face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const unsigned char* bytes = face->data.data();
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
    std::shared_ptr<Font> font(new Font());
    font->mFace = std::move(face);
    return font;
}

bool Font::addFallback(const std::string& path, std::string& error) {
    auto face = readFace(path, 0, error);
    if (!face) return false;
    mFallbacks.push_back(std::move(face));
    return true;
}

// Glyph index 0 means the face has no such glyph. Fallbacks are asked in the order they were
// added.
const Font::Face& Font::faceFor(uint32_t codepoint) const {
    if (stbtt_FindGlyphIndex(&mFace->info, int(codepoint)) != 0) return *mFace;
    for (const auto& f : mFallbacks)
        if (stbtt_FindGlyphIndex(&f->info, int(codepoint)) != 0) return *f;
    return *mFace; // its "missing glyph" box
}

std::shared_ptr<Font> Font::defaultFont() {
    // The static runs the search once, on the first call; a null result is kept as well, so a
    // failed search is neither repeated nor logged again.
    static std::shared_ptr<Font> font = [] {
        std::string errors;
        for (const char* file : kDefaultFontFiles) {
            std::string error;
            if (std::filesystem::exists(file))
                if (auto f = open(file, 0, error)) {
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

bool Font::hasGlyph(uint32_t codepoint) const {
    // faceFor() returns the main face when nothing matches, so the index has to be checked again
    // here.
    return stbtt_FindGlyphIndex(&faceFor(codepoint).info, int(codepoint)) != 0;
}

LineMetrics Font::lineMetrics(int pixelSize) const {
    int ascent = 0, descent = 0, gap = 0;
    // Only the main face counts, so fallback glyphs don't change the line height. Descent comes as
    // a negative number below the baseline, hence the sign change.
    stbtt_GetFontVMetrics(&mFace->info, &ascent, &descent, &gap);
    float s = mFace->emScale(pixelSize);
    return {float(ascent) * s, float(-descent) * s, float(gap) * s};
}

float Font::kerning(uint32_t left, uint32_t right, int pixelSize) const {
    const Face& face = faceFor(left);
    if (&face != &faceFor(right)) return 0.0f; // no kerning across faces
    return float(stbtt_GetCodepointKernAdvance(&face.info, int(left), int(right))) * face.emScale(pixelSize);
}

const Glyph& Font::glyph(uint32_t codepoint, int pixelSize, bool bold) {
    // Clamped before the key is built, so a request for 600 shares the entry of 512.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    uint64_t key = glyphKey(codepoint, pixelSize, bold);
    if (auto it = mGlyphs.find(key); it != mGlyphs.end()) return it->second;
    Glyph g;
    if (!rasterise(codepoint, pixelSize, bold, g)) {
        // Full: start the atlas again. Texts notice through generation() and fetch anew.
        mAtlas.clear();
        mGlyphs.clear();
        // rasterise() has set the advance by then, so a glyph that cannot fit still moves the pen
        // and is cached as a blank.
        if (!rasterise(codepoint, pixelSize, bold, g)) g.width = g.height = 0; // larger than the atlas
    }
    // The reference holds while other glyphs are added, but not past a call that empties the
    // cache.
    return mGlyphs.emplace(key, g).first->second;
}

bool Font::rasterise(uint32_t codepoint, int pixelSize, bool bold, Glyph& g) {
    const Face&           face = faceFor(codepoint);
    const stbtt_fontinfo& info = face.info;
    float s = face.emScale(pixelSize);
    int   index = stbtt_FindGlyphIndex(&info, int(codepoint));
    int   advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    stbtt_GetGlyphBitmapBox(&info, index, s, s, &x0, &y0, &x1, &y1);
    int extra = bold ? boldExtra(pixelSize) : 0;
    g.advance = float(advance) * s + float(extra);
    g.left    = x0;
    // The box has y pointing down: y0 = -12 is 12 pixels above the baseline and gives top = 12.
    g.top     = -y0;
    g.width   = x1 > x0 ? x1 - x0 + extra : 0;
    g.height  = y1 > y0 ? y1 - y0 : 0;
    // Blanks such as a space succeed with an advance and take no atlas space.
    if (g.width == 0 || g.height == 0) {
        g.width = g.height = 0;
        return true;
    }
    if (!mAtlas.place(g.width, g.height, g.atlasX, g.atlasY)) return false;

    int plain = x1 - x0;
    std::vector<uint8_t> coverage(size_t(g.width) * size_t(g.height), 0);
    // The row stride is the widened width while only `plain` columns are drawn, which leaves
    // `extra` zero columns on the right for the bold pass to spread into.
    stbtt_MakeGlyphBitmap(&info, coverage.data(), plain, g.height, g.width, s, s, index);
    if (extra > 0) {
        // Each pixel takes the strongest coverage of the `extra` pixels to its left.
        for (int row = 0; row < g.height; ++row) {
            uint8_t* line = &coverage[size_t(row) * size_t(g.width)];
            // Going right to left, the pixels read are still the original ones. With extra 1, the
            // row 200, 50, 0 becomes 200, 200, 50; left to right, the 200 would run on to the end.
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
    if (id == "default") {
        auto f = ui::Font::defaultFont();
        if (!f) error = "no default font is installed (fonts-wqy-microhei)";
        return f;
    }
    std::string path(id);
    int         face = 0;
    // The last '#' splits the id: "fonts/a.ttc#2" opens face 2 of "fonts/a.ttc". Without one, face
    // 0 is used.
    if (size_t hash = path.rfind('#'); hash != std::string::npos) {
        std::string index = path.substr(hash + 1);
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

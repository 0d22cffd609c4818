/*
 * Packs glyph boxes left to right on horizontal shelves stacked from the top, and doubles the
 * texture height when no shelf fits. place() reserves the box that write() then fills; clear()
 * forgets all shelves and raises the generation.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

namespace engine::ui {

namespace {
/// A glyph may use a shelf up to this much taller than itself before a new shelf is cheaper.
constexpr float kShelfSlack = 1.3f;
} // namespace

GlyphAtlas::GlyphAtlas() {
    mTexture.width  = kWidth;
    mTexture.height = kInitialHeight;
    mTexture.rgba.assign(size_t(kWidth) * kInitialHeight * 4, 0);
}

bool GlyphAtlas::grow() {
    if (mTexture.height >= kMaxHeight) return false;
    mTexture.height = std::min(kMaxHeight, mTexture.height * 2);
    // The width is fixed, so existing rows keep their offsets and the new ones start transparent.
    mTexture.rgba.resize(size_t(kWidth) * size_t(mTexture.height) * 4, 0);
    ++mTexture.version;
    return true;
}

bool GlyphAtlas::place(int w, int h, int& x, int& y) {
    int pw = w + kPadding, ph = h + kPadding;
    if (pw > kWidth || ph > kMaxHeight) return false;
    for (Shelf& s : mShelves) {
        // A box 21 high with padding takes shelves from 21 to 27 high (21 * 1.3 = 27.3), so small
        // glyphs don't waste tall rows.
        if (ph <= s.height && float(s.height) <= float(ph) * kShelfSlack && s.nextX + pw <= kWidth) {
            x = s.nextX;
            y = s.y;
            s.nextX += pw;
            return true;
        }
    }
    while (mUsedHeight + ph > mTexture.height)
        if (!grow()) return false;
    mShelves.push_back(Shelf{mUsedHeight, ph, pw});
    x = 0;
    y = mUsedHeight;
    mUsedHeight += ph;
    return true;
}

void GlyphAtlas::write(int x, int y, int w, int h, const uint8_t* coverage) {
    for (int row = 0; row < h; ++row) {
        uint8_t* out = &mTexture.rgba[(size_t(y + row) * kWidth + size_t(x)) * 4];
        for (int col = 0; col < w; ++col, out += 4) {
            out[0] = out[1] = out[2] = 255;
            out[3] = coverage[size_t(row) * size_t(w) + size_t(col)];
        }
    }
    ++mTexture.version;
}

void GlyphAtlas::clear() {
    // The texture keeps the height it has grown to.
    std::fill(mTexture.rgba.begin(), mTexture.rgba.end(), uint8_t(0));
    mShelves.clear();
    mUsedHeight = 0;
    ++mGeneration;
    ++mTexture.version;
}

} // namespace engine::ui

#pragma once
// A texture that glyph bitmaps are packed into as they are first drawn: shelves of rows, the
// texture growing taller up to a limit. White RGB with the glyph's coverage in alpha.

#include "engine/ui/DrawList.h"

#include <cstdint>
#include <vector>

namespace engine::ui {

class GlyphAtlas {
public:
    static constexpr int kWidth         = 1024; ///< Pixels; fixed, so rows stay in place as it grows.
    static constexpr int kInitialHeight = 256;
    static constexpr int kMaxHeight     = 4096;
    static constexpr int kPadding       = 1;    ///< Empty pixels between glyphs against bleeding.

    GlyphAtlas();

    /// Reserves a `w` by `h` area and returns its top-left pixel; false when even the largest atlas is full.
    bool place(int w, int h, int& x, int& y);
    /// Writes one-byte coverage rows (`w` bytes each) at `x`, `y`.
    void write(int x, int y, int w, int h, const uint8_t* coverage);
    /// Empties the atlas; glyphs placed before are gone and `generation` goes up.
    void clear();

    const UiTexture& texture() const { return mTexture; }
    uint64_t         generation() const { return mGeneration; }

private:
    struct Shelf {
        int y, height, nextX;
    };
    bool grow();

    UiTexture          mTexture;
    std::vector<Shelf> mShelves;
    int                mUsedHeight = 0;
    uint64_t           mGeneration = 1;
};

} // namespace engine::ui

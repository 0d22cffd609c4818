#include "engine/ui/Shaper.h"

#include <hb.h>

#include <algorithm>

namespace engine::ui {

namespace {
/// Shaped runs kept per direction; past it the cache starts again (names come and go).
constexpr size_t kMaxCachedRuns = 4096;
} // namespace

Shaper::Shaper(const std::vector<unsigned char>& data, int faceIndex) {
    mBlob = hb_blob_create(reinterpret_cast<const char*>(data.data()), unsigned(data.size()), HB_MEMORY_MODE_READONLY,
                           nullptr, nullptr);
    mFace = hb_face_create(mBlob, unsigned(faceIndex));
    mFont = hb_font_create(mFace);
    // Font units throughout: the caller scales to its pixel size, so one shaped run serves all.
    int upem = int(hb_face_get_upem(mFace));
    hb_font_set_scale(mFont, upem, upem);
    mBuffer = hb_buffer_create();
}

Shaper::~Shaper() {
    hb_buffer_destroy(mBuffer);
    hb_font_destroy(mFont);
    hb_face_destroy(mFace);
    hb_blob_destroy(mBlob);
}

const std::vector<ShapedGlyph>& Shaper::shape(std::u32string_view text, bool rightToLeft) {
    RunCache& cache = mRuns[rightToLeft ? 1 : 0];
    if (auto it = cache.find(text); it != cache.end()) return it->second;
    if (cache.size() >= kMaxCachedRuns) cache.clear();

    hb_buffer_clear_contents(mBuffer);
    hb_buffer_add_utf32(mBuffer, reinterpret_cast<const uint32_t*>(text.data()), int(text.size()), 0, int(text.size()));
    hb_buffer_set_direction(mBuffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(mBuffer);
    hb_shape(mFont, mBuffer, nullptr, 0);

    unsigned                   count = 0;
    const hb_glyph_info_t*     info  = hb_buffer_get_glyph_infos(mBuffer, &count);
    const hb_glyph_position_t* pos   = hb_buffer_get_glyph_positions(mBuffer, &count);
    std::vector<ShapedGlyph>   glyphs(count);
    for (unsigned i = 0; i < count; ++i)
        glyphs[i] = {info[i].codepoint, info[i].cluster, pos[i].x_advance, pos[i].x_offset, pos[i].y_offset};
    // HarfBuzz gives a right-to-left run in visual order; the line breaker reads logically.
    if (rightToLeft) std::reverse(glyphs.begin(), glyphs.end());
    return cache.emplace(std::u32string(text), std::move(glyphs)).first->second;
}

} // namespace engine::ui

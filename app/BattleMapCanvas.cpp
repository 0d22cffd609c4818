/*
 * Blends anti-aliased shapes and text into a bitmap. Each shape supplies a bounding box and a
 * function from pixel centre to coverage, usually a distance to its edge passed through
 * edgeCoverage; paint walks the box and hands the result to blend, the only place that writes
 * pixels. Text goes through glyphs, which feeds the font atlas's alpha to the same blend, or only
 * adds up the advances when measuring.
 */
#include "app/BattleMapCanvas.h"

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace app::battle_map {

namespace {

constexpr float kSqrtHalf = 0.70710678f;

/// Share of a pixel inside an edge `distance` pixels beyond it (negative: inside).
float edgeCoverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// The projection onto the segment is clamped to its ends, which gives lines their round caps. A
// segment of zero length takes t = 0 instead of dividing by zero, so it draws as a disc.
float segmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 ab = b - a;
    const float        t  = glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

} // namespace

MapCanvas::MapCanvas(engine::render::Bitmap& image) : mImage(image), mFont(engine::ui::Font::defaultFont()) {}

void MapCanvas::blend(int x, int y, Rgb colour, float alpha) {
    if (x < 0 || y < 0 || x >= mImage.width || y >= mImage.height || !(alpha > 0)) return; // NaN too
    alpha      = std::min(alpha, 1.0f);
    uint8_t* p = &mImage.rgba[(size_t(y) * size_t(mImage.width) + size_t(x)) * 4];
    // With alpha held to 0..1 the result stays between the two channels and fits a byte. The added
    // 0.5 rounds instead of cutting off: a quarter of 20 over 10 is 12.5 and becomes 13.
    auto     mixed = [alpha](uint8_t under, uint8_t over) { return uint8_t(float(under) + (float(over) - float(under)) * alpha + 0.5f); };
    p[0] = mixed(p[0], colour.r);
    p[1] = mixed(p[1], colour.g);
    p[2] = mixed(p[2], colour.b);
    p[3] = 255;
}

void MapCanvas::fillBox(int x0, int y0, int x1, int y1, Rgb colour, float alpha) {
    // Clipping the loops to the picture first keeps a huge box from costing more than the picture;
    // a box with no width or height draws nothing.
    for (int y = std::max(y0, 0); y < std::min(y1, mImage.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, mImage.width); ++x) blend(x, y, colour, alpha);
}

template <typename Coverage>
void MapCanvas::paint(engine::Vec2 min, engine::Vec2 max, Rgb colour, Coverage coverage) {
    // A mark of a position gone wild (infinite, or far off the map) draws nothing.
    if (!std::isfinite(min.x) || !std::isfinite(min.y) || !std::isfinite(max.x) || !std::isfinite(max.y)) return;
    // Clamped as floats first, so that no conversion overflows.
    auto      column = [this](float v) { return int(std::clamp(v, 0.0f, float(mImage.width - 1))); };
    auto      row    = [this](float v) { return int(std::clamp(v, 0.0f, float(mImage.height - 1))); };
    // A box wholly off the picture collapses onto the nearest edge column or row, where coverage
    // decides whether anything shows. The picture must be at least one pixel each way, as
    // std::clamp needs ordered bounds.
    const int x0 = column(std::floor(min.x)), x1 = column(std::ceil(max.x));
    const int y0 = row(std::floor(min.y)), y1 = row(std::ceil(max.y));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) blend(x, y, colour, coverage(engine::Vec2(float(x) + 0.5f, float(y) + 0.5f)));
}

// The box has a pixel to spare because the soft edge reaches half a pixel outwards. For radius 2,
// a pixel centre 2.25 from the middle lies 0.25 beyond the edge and is covered by 0.25.
void MapCanvas::disc(engine::Vec2 centre, float radius, Rgb colour) {
    paint(centre - radius - 1.0f, centre + radius + 1.0f, colour,
          [&](engine::Vec2 p) { return edgeCoverage(glm::length(p - centre) - radius); });
}

void MapCanvas::ring(engine::Vec2 centre, float inner, float outer, Rgb colour) {
    paint(centre - outer - 1.0f, centre + outer + 1.0f, colour, [&](engine::Vec2 p) {
        const float r = glm::length(p - centre);
        // The smaller of the two coverages keeps only what is inside the outer edge and outside
        // the inner one: with radii 4 and 6, r = 5 gives 1 and r = 3.75 gives 0.25.
        return std::min(edgeCoverage(r - outer), edgeCoverage(inner - r));
    });
}

void MapCanvas::line(engine::Vec2 a, engine::Vec2 b, float width, Rgb colour) {
    const float half = width * 0.5f;
    paint(glm::min(a, b) - half - 1.0f, glm::max(a, b) + half + 1.0f, colour,
          [&](engine::Vec2 p) { return edgeCoverage(segmentDistance(p, a, b) - half); });
}

void MapCanvas::cross(engine::Vec2 centre, float halfSize, float width, Rgb colour) {
    // With halfSize 6 and width 4 the arm is about 4.59; the cap adds 1.41 per axis along the
    // diagonal, so the tip lies at 6.
    const float        arm = halfSize - width * 0.5f * kSqrtHalf; // the round ends stay inside halfSize
    const engine::Vec2 d1(arm, arm), d2(arm, -arm);
    const float        half = width * 0.5f;
    paint(centre - halfSize - 1.0f, centre + halfSize + 1.0f, colour, [&](engine::Vec2 p) {
        // Taking the nearer diagonal paints both strokes in one pass, so their crossing is not
        // blended twice.
        const float distance = std::min(segmentDistance(p, centre - d1, centre + d1), segmentDistance(p, centre - d2, centre + d2));
        return edgeCoverage(distance - half);
    });
}

float MapCanvas::glyphs(engine::Vec2 pen, std::string_view utf8, int pixels, Rgb colour, bool draw) {
    if (!mFont || !std::isfinite(pen.x) || !std::isfinite(pen.y)) return 0;
    const engine::ui::UiTexture& atlas = mFont->texture();
    const float                  start = pen.x;
    uint32_t                     previous = 0;
    // The loop has no step of its own: decodeUtf8 moves pos past each character.
    for (size_t pos = 0; pos < utf8.size();) {
        const uint32_t code = engine::ui::decodeUtf8(utf8, pos);
        if (previous) pen.x += mFont->kerning(previous, code, pixels);
        const engine::ui::Glyph& g = mFont->glyph(code, pixels, false);
        if (draw) {
            // Only the drawing position is rounded; the pen keeps its fraction, so rounding errors
            // do not add up along the text.
            const int left = int(std::lround(pen.x)) + g.left, top = int(std::lround(pen.y)) - g.top;
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x) {
                    // The fourth byte of an atlas pixel, its alpha, is the glyph's coverage there.
                    const uint8_t coverage = atlas.rgba[(size_t(g.atlasY + y) * size_t(atlas.width) + size_t(g.atlasX + x)) * 4 + 3];
                    blend(left + x, top + y, colour, float(coverage) / 255.0f);
                }
        }
        pen.x += g.advance;
        previous = code;
    }
    return pen.x - start;
}

float MapCanvas::text(engine::Vec2 pen, std::string_view utf8, int pixels, Rgb colour) {
    // The halo: the text in ink a pixel off every way, then the text itself.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) glyphs(pen + engine::Vec2(float(dx), float(dy)), utf8, pixels, kInk, true);
    // Drawn last so that it covers the halo, whose extra pixel on each side is not in the returned
    // width.
    return glyphs(pen, utf8, pixels, colour, true);
}

float MapCanvas::textWidth(std::string_view utf8, int pixels) { return glyphs({0, 0}, utf8, pixels, kWhite, false); }

} // namespace app::battle_map

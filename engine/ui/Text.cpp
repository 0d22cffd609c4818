/*
 * Lays text out in screen pixels and draws it as quads from the font's atlas. prepare() and draw()
 * both go through layout(), which keeps one result under a key of its inputs, so draw() reuses
 * what prepare() made while nothing changed. The font's generation is in that key, so an emptied
 * atlas forces a new layout.
 */
#include "engine/ui/Text.h"

#include <cmath>

namespace engine::ui {

BOCAGE_REGISTER(Text, Graphic) {
    t.setting("text", &Text::text);
    t.setting("font", &Text::font);
    t.setting("fontSize", &Text::fontSize);
    t.setting("fontStyle", &Text::fontStyle);
    t.setting("alignment", &Text::alignment);
    t.setting("richText", &Text::richText);
    t.setting("lineSpacing", &Text::lineSpacing);
    t.setting("horizontalOverflow", &Text::horizontalOverflow);
}

Font* Text::activeFont() const { return font ? font.get() : Font::defaultFont().get(); }

const TextLayoutResult& Text::layout(float boxWidth, float boxHeight, float pixelScale) {
    Font* f = activeFont();
    if (!f) {
        mLayout = {};
        return mLayout;
    }
    // Size 14 at scale 1.5 gives 21 pixels, never below 1. In the flags, alignment must fit four
    // bits and style and overflow one each, or different settings would share a key.
    LayoutKey key{text, f, std::max(1, int(std::lround(float(fontSize) * pixelScale))), boxWidth, boxHeight, lineSpacing,
                  int(alignment) | int(fontStyle) << 4 | int(horizontalOverflow) << 5 | int(richText) << 6,
                  f->generation()};
    if (key == mKey) return mLayout;
    // Runs depend only on the text and flags, so a resize skips the parsing.
    if (key.text != mKey.text || key.flags != mKey.flags) mRuns = parseRichText(text, richText);
    TextStyle style{key.pixelSize, alignment, horizontalOverflow == HorizontalWrapMode::Wrap, lineSpacing,
                    fontStyle == FontStyle::Bold};
    mLayout = layoutText(mRuns, *f, style, boxWidth, boxHeight);
    ++mLayoutCount;
    // A full atlas is emptied mid-layout: lay out once more in the fresh one.
    if (mLayout.generation != f->generation()) mLayout = layoutText(mRuns, *f, style, boxWidth, boxHeight);
    // Layout may have raised the generation; keeping the earlier one would miss the cache next
    // call.
    key.generation = f->generation();
    mKey           = std::move(key);
    return mLayout;
}

bool Text::prepare(const GraphicPlacement& at) {
    if (text.empty()) return false;
    uint64_t before = mLayoutCount;
    layout(at.screenRect.w, at.screenRect.h, at.pixelScale.y);
    return mLayoutCount != before;
}

void Text::draw(MeshBuilder& mesh, const GraphicPlacement& at) {
    if (text.empty()) return;
    const TextLayoutResult& laid = layout(at.screenRect.w, at.screenRect.h, at.pixelScale.y);
    Font* f = activeFont();
    if (!f || laid.glyphs.empty()) return;
    const UiTexture& atlas = f->texture();
    mesh.setTexture(&atlas);
    // Read after layout(), since a grown atlas changes the scale.
    float    invW = 1.0f / float(atlas.width), invH = 1.0f / float(atlas.height);
    uint32_t plain = finalColor(color, at.alpha);
    for (const PlacedGlyph& g : laid.glyphs) {
        const TextRun& run  = mRuns[size_t(g.run)];
        // A run's colour replaces the text's RGB but is still faded by its alpha: 0.5 and 0.5 give
        // 0.25.
        uint32_t       rgba = run.hasColor ? finalColor(run.color * Color(1, 1, 1, color.a), at.alpha) : plain;
        // Whole pixels keep the rasterised glyphs sharp.
        UiRect q{std::round(at.screenRect.x + g.quad.x), std::round(at.screenRect.y + g.quad.y), g.quad.w, g.quad.h};
        UvRect uv{float(g.atlasX) * invW, float(g.atlasY) * invH, (float(g.atlasX) + g.quad.w) * invW,
                  (float(g.atlasY) + g.quad.h) * invH};
        mesh.quad(q, uv, rgba);
    }
}

} // namespace engine::ui

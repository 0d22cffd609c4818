// Texts: Chinese labels rasterised into the glyph atlas as quads, wrapping, alignment, and the
// styles of rich text reaching the vertices.

#include "UiFixture.h"

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <set>

using engine::Object;
using engine::ui::Font;
using engine::ui::layoutText;
using engine::ui::parseRichText;
using engine::ui::PlacedGlyph;
using engine::ui::Text;
using engine::ui::TextAnchor;
using engine::ui::TextStyle;
using engine::ui::UiRect;

namespace {

/// Coverage summed over a glyph's atlas cell.
int inkIn(const engine::ui::UiTexture& atlas, const engine::ui::UiVertex* quad) {
    // Corners 0 and 1 are the ends of a horizontal edge and corner 3 is the cell's origin in the
    // atlas, so three corners are enough to hold both extremes on an axis. Taking min and max
    // makes the result independent of which way v runs.
    float u0 = std::min({quad[0].u, quad[1].u, quad[2].u}), u1 = std::max({quad[0].u, quad[1].u, quad[2].u});
    float v0 = std::min({quad[0].v, quad[2].v, quad[3].v}), v1 = std::max({quad[0].v, quad[2].v, quad[3].v});
    int   ink = 0;
    // Multiplying by the atlas size turns texture coordinates into texels, with the far edge
    // excluded. Coverage is the fourth byte of a texel: in an atlas 100 wide, x 5 and y 2 give (2
    // * 100 + 5) * 4 + 3 = 823.
    for (int y = int(v0 * float(atlas.height)); y < int(v1 * float(atlas.height)); ++y)
        for (int x = int(u0 * float(atlas.width)); x < int(u1 * float(atlas.width)); ++x)
            ink += atlas.rgba[(size_t(y) * size_t(atlas.width) + size_t(x)) * 4 + 3];
    return ink;
}

class Texts : public ui_test::UiFixture {};

TEST_F(Texts, AChineseLabelFillsTheAtlasAndDrawsOneQuadPerGlyph) {
    Object* canvas = makeCanvas({640, 360});
    Object* object = widget("Order", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 60});
    Text*   text   = object->addComponent<Text>();
    text->text     = "坦克部队前进！";
    text->fontSize = 24;
    Font* font     = text->activeFont();
    ASSERT_NE(font, nullptr) << "the default font is missing";
    for (uint32_t cp : {0x5766u, 0x514Bu, 0x90E8u, 0x961Fu}) EXPECT_TRUE(font->hasGlyph(cp)) << std::hex << cp;
    // Read before the first frame, because drawing the text is what puts its glyphs into the atlas
    // and raises the version.
    uint64_t versionBefore = font->texture().version;

    frame();
    const auto& list = ui().drawList();
    // One font at one size draws from one atlas texture, so the seven quads need no second batch.
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, &font->texture());
    ASSERT_EQ(list.vertices.size(), 7u * 4u) << "one quad per character";
    EXPECT_GT(font->texture().version, versionBefore) << "glyphs were added to the atlas";

    std::set<std::pair<float, float>> cells;
    for (size_t q = 0; q < 7; ++q) {
        const auto* quad = &list.vertices[q * 4];
        EXPECT_GT(inkIn(font->texture(), quad), 0) << "glyph " << q << " has no pixels in the atlas";
        // The left u and the top v together identify a cell, so two characters sharing one would
        // leave fewer than seven entries in the set.
        cells.insert({quad[0].u, quad[2].v});
        float height = std::fabs(quad[2].y - quad[0].y);
        // Ink is usually a little shorter than the 48 pixel em, hence the wide range. Glyphs
        // rasterised at the unscaled 24 would fall below the lower bound.
        EXPECT_GT(height, 30.0f) << "24 units at 2 pixels each rasterise at 48 pixels";
        EXPECT_LT(height, 52.0f);
    }
    EXPECT_EQ(cells.size(), 7u) << "each character has its own atlas cell";

    // Drawing it again reuses the glyphs.
    uint64_t versionAfter = font->texture().version;
    frame();
    EXPECT_EQ(font->texture().version, versionAfter);
}

TEST_F(Texts, RichTextColoursAndBoldReachTheGlyphs) {
    Object* canvas = makeCanvas();
    Text*   text   = widget("Kills", canvas, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {300, 40})->addComponent<Text>();
    text->text     = "<color=#FF0000>红</color><b>W</b>W";
    text->color    = {0, 0, 1, 1};
    text->fontSize = 20;
    // Rebuilding the draw list is enough here, as the test looks at vertices and needs no full
    // frame.
    ui().rebuild();
    const auto& v = ui().drawList().vertices;
    // Three visible glyphs at four vertices each; the tags themselves draw nothing.
    ASSERT_EQ(v.size(), 12u);
    // The colour is packed with red in the lowest byte and alpha in the highest, so opaque red is
    // 0xFF0000FF and opaque blue 0xFFFF0000.
    EXPECT_EQ(v[0].rgba, 0xFF0000FFu) << "red";
    EXPECT_EQ(v[4].rgba, 0xFFFF0000u) << "the text's own blue";
    // Vertices 4 to 7 are the bold W and 8 to 11 the plain one. The first two of a quad differ in
    // x by its width.
    float boldWidth = v[5].x - v[4].x, plainWidth = v[9].x - v[8].x;
    EXPECT_GT(boldWidth, plainWidth) << "bold is thicker";
}

/// `count` distinct Chinese characters from `first` on (all in the three-byte UTF-8 range).
std::string hanzi(char32_t first, int count) {
    std::string out;
    // Three-byte UTF-8 carries 4, 6 and 6 bits of the code point. U+4E00 becomes E4 B8 80: 4 is
    // the top part, 0x38 the middle and 0 the last. Outside U+0800 to U+FFFF these bytes would be
    // wrong.
    for (char32_t c = first; c < first + char32_t(count); ++c)
        out += {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
    return out;
}

// A text drawn before a later one adds glyphs that make the atlas grow (doubling its height)
// must still point at its own glyph cells: in the first frame, and in a later frame where only
// the second text brings new glyphs.
TEST_F(Texts, GlyphsKeepTheirCellsWhenALaterTextGrowsTheAtlas) {
    std::string error;
    // A font opened just for this test starts with an atlas that no other test has filled, so the
    // growth asserted below does not depend on which tests ran before.
    auto fresh = Font::open("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0, error);
    ASSERT_TRUE(fresh) << error;
    Object* canvas = makeCanvas();
    // The title is created before the notes and so drawn first. Its quads are already written when
    // the notes bring in the glyphs that enlarge the atlas.
    Text*   title  = widget("Title", canvas, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {600, 80})->addComponent<Text>();
    Text*   notes  = widget("Notes", canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1280, 500})->addComponent<Text>();
    for (Text* t : {title, notes}) {
        t->font     = {"fresh", fresh};
        t->fontSize = 64;
    }
    title->text = "BOCAGE";
    // These repeat the widget sizes above, because the layouts computed below must match the ones
    // that were drawn.
    const UiRect titleBox{0, 0, 600, 80}, notesBox{0, 0, 1280, 500};

    // The first string covers U+4E00 to U+4E4F and the second U+4E20 to U+4EBF: 48 characters are
    // shared and 112 are new, enough to make the atlas grow again.
    const struct {
        const char* when;
        std::string notes;
    } frames[] = {{"first frame", hanzi(U'一', 80)}, {"new glyphs later", hanzi(U'丠', 160)}};
    for (const auto& f : frames) {
        notes->text      = f.notes;
        int heightBefore = fresh->texture().height;
        frame();
        const auto& list  = ui().drawList();
        const auto& atlas = fresh->texture();
        // If the atlas did not grow, the comparisons below would pass without testing anything.
        ASSERT_GT(atlas.height, heightBefore) << f.when << ": the fixture must make the atlas grow";
        size_t vertex = 0;
        for (auto [text, box] : {std::pair{title, titleBox}, std::pair{notes, notesBox}}) {
            // Laying the text out again after the frame gives the current atlas cells, which are
            // compared with the vertices written during the frame. Glyphs and quads are walked in
            // step, title first, as drawn.
            for (const PlacedGlyph& g : text->layout(box.w, box.h, 1).glyphs) {
                ASSERT_LT(vertex + 3, list.vertices.size()) << f.when;
                const auto* quad = &list.vertices[vertex];
                // Vertex 3 holds the cell's origin. A coordinate worked out before the growth
                // shows up in v: row 128 of a height of 256 is stored as 0.5, which in a height of
                // 512 points at row 256.
                EXPECT_NEAR(quad[3].u * float(atlas.width), float(g.atlasX), 0.01f) << f.when << ", " << text->text;
                EXPECT_NEAR(quad[3].v * float(atlas.height), float(g.atlasY), 0.01f) << f.when << ", " << text->text;
                EXPECT_GT(inkIn(atlas, quad), 0) << f.when << ", " << text->text;
                vertex += 4;
            }
        }
        // Equality shows that no quad is left over beyond the glyphs of the two texts.
        EXPECT_EQ(vertex, list.vertices.size()) << f.when;
    }
}

// Unit names come in many scripts; each must draw real glyphs, not the missing-glyph box.
TEST(DefaultFont, DrawsEveryScriptOfTheUnitNames) {
    Font& font = *Font::defaultFont();
    const struct {
        const char* script;
        uint32_t    codepoint;
    } cases[] = {{"Latin", U'A'},       {"Vietnamese", U'ư'},  {"Cyrillic", U'Ж'}, {"Chinese", U'坦'},
                 {"Japanese", U'カ'},   {"Korean", U'한'},     {"Thai", U'ก'},     {"Devanagari", U'क'},
                 {"Arabic", U'ع'}};
    for (const auto& c : cases) {
        EXPECT_TRUE(font.hasGlyph(c.codepoint)) << c.script;
        // A positive width shows that the glyph rasterises to something, which hasGlyph alone does
        // not tell.
        EXPECT_GT(font.glyph(c.codepoint, 24, false).width, 0) << c.script;
    }
}

class Layouts : public ::testing::Test {
protected:
    Font& font = *Font::defaultFont();

    /// Glyph rows as their baselines-apart bottoms, and the horizontal extent of each.
    static std::vector<std::pair<float, float>> lineExtents(const engine::ui::TextLayoutResult& r, float lineHeight) {
        std::vector<std::pair<float, float>> lines;
        float previousTop = 1e9f;
        for (const PlacedGlyph& g : r.glyphs) {
            float top = g.quad.y + g.quad.h;
            // y grows upwards, so a new line shows as a drop of the top edge. Half a line height
            // separates that from the differing heights of glyphs within a line: at 24, a drop of
            // 20 starts a line and one of 5 does not. Glyphs must come line by line from the top.
            if (lines.empty() || previousTop - top > lineHeight * 0.5f) {
                lines.push_back({g.quad.x, g.quad.x + g.quad.w});
                previousTop = top;
            } else {
                // The left edge stays that of the line's first glyph, which holds while glyphs run
                // from left to right.
                lines.back().second = std::max(lines.back().second, g.quad.x + g.quad.w);
            }
        }
        return lines;
    }
};

TEST_F(Layouts, WrapsAtSpacesAndBetweenChineseCharacters) {
    struct Case {
        const char* text;
        bool        wrap;
        int         lines;
    };
    // The Chinese sentence has 13 characters of about 20 units, some 260 in a width of 200, so it
    // takes two lines although it has no spaces. A newline breaks the line even with wrapping off.
    const Case cases[] = {
        {"Enemy armour sighted near the crossroads", true, 3},
        {"Enemy armour sighted near the crossroads", false, 1},
        {"敌军坦克在十字路口附近出现", true, 2},
        {"Supercalifragilisticexpialidocious", true, 2}, // no break point: cut
        {"One\nTwo", false, 2},
    };
    const float width = 200;
    for (const auto& c : cases) {
        TextStyle style{20, TextAnchor::UpperLeft, c.wrap, 1, false};
        auto      laid = layoutText(parseRichText(c.text), font, style, width, 400);
        EXPECT_EQ(laid.lineCount, c.lines) << c.text;
        // Unwrapped text may run past the box, so the width is checked for wrapped cases alone.
        // Glyph quads get one unit of slack, the reported width none.
        if (c.wrap) {
            for (const auto& [left, right] : lineExtents(laid, font.lineMetrics(20).lineHeight()))
                EXPECT_LE(right, width + 1) << c.text;
            EXPECT_LE(laid.width, width) << c.text;
        }
    }
}

TEST_F(Layouts, AlignsInTheBox) {
    const UiRect box{0, 0, 300, 100};
    struct Case {
        TextAnchor anchor;
        // Read for MiddleCenter alone; the corner cases put -1 here and are checked against the
        // box edges.
        float      centreX, centreY; ///< Expected middle of the ink, within a few pixels.
    };
    const Case cases[] = {{TextAnchor::MiddleCenter, 150, 50}, {TextAnchor::UpperLeft, -1, -1}, {TextAnchor::LowerRight, -1, -1}};
    for (const auto& c : cases) {
        auto  laid = layoutText(parseRichText("前进 Go"), font, {24, c.anchor, true, 1, false}, box.w, box.h);
        // The bounds start reversed so that the first glyph replaces them. If the layout gave no
        // glyphs, they would stay that way and each branch below would fail.
        float lo = 1e9f, hi = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const auto& g : laid.glyphs) {
            lo     = std::min(lo, g.quad.x);
            hi     = std::max(hi, g.quad.x + g.quad.w);
            bottom = std::min(bottom, g.quad.y);
            top    = std::max(top, g.quad.y + g.quad.h);
        }
        if (c.anchor == TextAnchor::MiddleCenter) {
            EXPECT_NEAR((lo + hi) / 2, c.centreX, 3);
            // The vertical tolerance is wider because ink does not fill its line evenly above and
            // below the middle.
            EXPECT_NEAR((bottom + top) / 2, c.centreY, 6);
        } else if (c.anchor == TextAnchor::UpperLeft) {
            EXPECT_LT(lo, 4);
            // y grows upwards, so the top of the box is at 100 and the ink must reach above 92.
            // For LowerRight, the ink must come below 8.
            EXPECT_GT(top, box.h - 8);
        } else {
            EXPECT_GT(hi, box.w - 4);
            EXPECT_LT(bottom, 8);
        }
    }
}

} // namespace

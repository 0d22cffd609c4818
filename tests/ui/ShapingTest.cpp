// Shaped text: Arabic names joined and read right to left, Devanagari names with their conjuncts
// and vowel signs in place, and a right-to-left name inside a left-to-right kill-feed line.
// Expected glyphs come from Unicode itself: an Arabic letter's joined forms have code points of
// their own (the presentation forms), whose glyphs the font maps directly.

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using engine::ui::Font;
using engine::ui::layoutText;
using engine::ui::parseRichText;
using engine::ui::PlacedGlyph;
using engine::ui::TextAnchor;
using engine::ui::TextStyle;

namespace {

constexpr int kSize = 32;
using Cell = std::pair<int, int>;

class Shaping : public ::testing::Test {
protected:
    Font& font = *Font::defaultFont();

    /// Atlas cells of the glyphs of `text` (rich text), left to right.
    std::vector<Cell> cellsLeftToRight(const std::string& text) {
        auto laid = layoutText(parseRichText(text), font, TextStyle{kSize, TextAnchor::MiddleLeft, false, 1, false}, 800, 60);
        std::vector<PlacedGlyph> glyphs = laid.glyphs;
        std::stable_sort(glyphs.begin(), glyphs.end(), [](const PlacedGlyph& a, const PlacedGlyph& b) {
            return a.quad.x + a.quad.w / 2 < b.quad.x + b.quad.w / 2;
        });
        std::vector<Cell> cells;
        for (const PlacedGlyph& g : glyphs) cells.push_back({g.atlasX, g.atlasY});
        return cells;
    }
    /// The code points of `text`.
    static std::u32string decode(std::string_view text) {
        std::u32string out;
        for (size_t pos = 0; pos < text.size();) out.push_back(char32_t(engine::ui::decodeUtf8(text, pos)));
        return out;
    }
    /// The cell of the glyph a code point draws on its own.
    Cell nominal(char32_t c) {
        const auto& g = font.glyph(uint32_t(c), kSize, false);
        return {g.atlasX, g.atlasY};
    }
};

/// Stands for a glyph that no code point of the text draws on its own: a conjunct or a
/// vowel sign's contextual form.
constexpr char32_t kContextual = 0;

TEST_F(Shaping, NamesDrawTheirJoinedFormsInReadingOrder) {
    const struct {
        const char*           text;
        std::vector<char32_t> leftToRight; ///< What draws each glyph, left to right.
    } cases[] = {
        // Ali: final yeh, medial lam, initial ain, read from the right.
        {"علي", {U'\uFEF2', U'\uFEE0', U'\uFECB'}},
        // A kill-feed killer: the name, then its weapon to its right, in order.
        {"<color=#295F9A>علي</color>[M1903]", {U'\uFEF2', U'\uFEE0', U'\uFECB', U'[', U'M', U'1', U'9', U'0', U'3', U']'}},
        {"[M1903] علي", {U'[', U'M', U'1', U'9', U'0', U'3', U']', U'\uFEF2', U'\uFEE0', U'\uFECB'}},
        // Digits inside right-to-left text keep their own order, to the name's left.
        {"علي 12", {U'1', U'2', U'\uFEF2', U'\uFEE0', U'\uFECB'}},
        // Vikram: the vowel sign i before the va it follows, k+r as one conjunct, no virama.
        {"विक्रम", {kContextual, U'व', kContextual, U'म'}},
        {"विक्रम[M1911]", {kContextual, U'व', kContextual, U'म', U'[', U'M', U'1', U'9', U'1', U'1', U']'}},
    };
    for (const auto& c : cases) {
        std::vector<Cell> got = cellsLeftToRight(c.text);
        ASSERT_EQ(got.size(), c.leftToRight.size()) << c.text;
        std::vector<Cell> ownGlyphs;
        for (char32_t cp : decode(c.text)) ownGlyphs.push_back(nominal(cp));
        for (size_t i = 0; i < got.size(); ++i) {
            if (c.leftToRight[i] == kContextual)
                EXPECT_EQ(std::count(ownGlyphs.begin(), ownGlyphs.end(), got[i]), 0) << c.text << ", glyph " << i;
            else
                EXPECT_EQ(got[i], nominal(c.leftToRight[i])) << c.text << ", glyph " << i;
        }
    }
}

} // namespace

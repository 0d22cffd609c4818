#include "engine/ui/TextLayout.h"

#include "engine/ui/Bidi.h"
#include "engine/ui/Utf8.h"

#include <algorithm>

namespace engine::ui {

namespace {

/// One glyph in logical order: a code point of its own, or one glyph of a shaped run.
struct Char {
    uint32_t cp;                     ///< The (first) code point it draws.
    int      run;
    Glyph    glyph;
    float    x = 0;                  ///< Pen position within its line, in logical order.
    float    offsetX = 0, offsetY = 0; ///< Shaped placement from the pen.
    uint8_t  level = 0;              ///< Bidi embedding level: odd reads right to left.
    bool     shaped = false;
    bool     continues = false;      ///< Further glyph of the cluster before it: no break here.
};

struct Line {
    size_t begin, end; ///< Chars [begin, end), trailing spaces excluded from `width`.
    float  width;
};

bool isSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

/// Characters a line may break before or after with no space: CJK ideographs, kana, full-width forms.
bool breaksAnywhere(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF);
}

/// Breaks the chars into lines no wider than `maxWidth` where it can, and sets each char's x.
std::vector<Line> breakLines(std::vector<Char>& chars, float maxWidth, bool wrap) {
    constexpr size_t kNone = SIZE_MAX;
    std::vector<Line> lines;
    size_t lineStart = 0, lastBreak = kNone; // lastBreak: a line may start at this char
    float  pen = 0;
    auto endLine = [&](size_t end) {
        size_t visible = end;
        while (visible > lineStart && isSpace(chars[visible - 1].cp)) --visible;
        float width = visible > lineStart ? chars[visible - 1].x + chars[visible - 1].glyph.advance : 0.0f;
        lines.push_back({lineStart, end, width});
    };
    for (size_t i = 0; i < chars.size(); ++i) {
        Char& c = chars[i];
        if (c.cp == '\n') {
            endLine(i);
            lineStart = i + 1;
            lastBreak = kNone;
            pen       = 0;
            continue;
        }
        if (wrap && breaksAnywhere(c.cp) && i > lineStart) lastBreak = i;
        if (wrap && !isSpace(c.cp) && i > lineStart && pen + c.glyph.advance > maxWidth) {
            size_t breakAt = lastBreak != kNone ? lastBreak : i; // no break point: cut the word
            while (breakAt > lineStart + 1 && chars[breakAt].continues) --breakAt; // not inside a cluster
            endLine(breakAt);
            lineStart = breakAt;
            while (lineStart < i && isSpace(chars[lineStart].cp)) ++lineStart;
            lastBreak = kNone;
            pen       = 0;
            for (size_t j = lineStart; j < i; ++j) {
                chars[j].x = pen;
                pen += chars[j].glyph.advance;
            }
        }
        c.x = pen;
        pen += c.glyph.advance;
        if (wrap && (isSpace(c.cp) || breaksAnywhere(c.cp))) lastBreak = i + 1;
    }
    endLine(chars.size());
    return lines;
}

/// Scripts whose letters change shape with their neighbours or reorder (Hebrew to Arabic
/// Extended, the Indic scripts, Thai and Lao, Tibetan, Myanmar, Khmer, the Arabic and Hebrew
/// presentation forms) and the joiners: drawn from shaped runs, never one code point at a time.
bool needsShaping(char32_t c) {
    return (c >= 0x0590 && c <= 0x109F) || (c >= 0x1780 && c <= 0x17FF) || c == 0x200C || c == 0x200D ||
           (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

/// The code points of the runs, carriage returns dropped, with the run each comes from.
void gather(const std::vector<TextRun>& runs, std::u32string& text, std::vector<int>& runOf) {
    size_t bytes = 0;
    for (const TextRun& run : runs) bytes += run.text.size();
    text.reserve(bytes);
    runOf.reserve(bytes);
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        for (size_t pos = 0; pos < s.size();) {
            uint32_t cp = decodeUtf8(s, pos);
            if (cp == '\r') continue;
            text.push_back(char32_t(cp));
            runOf.push_back(int(r));
        }
    }
}

/// Builds the glyphs of `text`: code points on their own as they always were, and stretches
/// that need shaping (complex scripts, right-to-left text) through the font's shaper.
class GlyphBuilder {
public:
    GlyphBuilder(Font& font, const TextStyle& style, const std::vector<TextRun>& runs, std::vector<Char>& out)
        : mFont(font), mStyle(style), mRuns(runs), mOut(out) {}

    void build(std::u32string_view text, const std::vector<int>& runOf, const std::vector<uint8_t>& levels) {
        auto levelAt = [&](size_t i) { return levels.empty() ? uint8_t(0) : levels[i]; };
        for (size_t i = 0; i < text.size();) {
            char32_t c = text[i];
            if (c == '\n' || !(needsShaping(c) || levelAt(i) % 2 == 1)) {
                single(c, runOf[i], levelAt(i));
                ++i;
                continue;
            }
            // A stretch of one run, level and face; characters its face has (spaces, marks,
            // joiners) stay with it.
            int    face = mFont.faceFor(uint32_t(c));
            size_t end  = i + 1;
            while (end < text.size() && text[end] != '\n' && runOf[end] == runOf[i] && levelAt(end) == levelAt(i) &&
                   (needsShaping(text[end]) || levelAt(end) % 2 == 1) && mFont.faceHasGlyph(face, uint32_t(text[end])))
                ++end;
            shaped(text.substr(i, end - i), face, runOf[i], levelAt(i));
            i = end;
        }
    }

private:
    bool bold(int run) const { return mStyle.bold || mRuns[size_t(run)].bold; }

    void single(char32_t c, int run, uint8_t level) {
        Glyph g = c == '\n' ? Glyph{} : mFont.glyph(uint32_t(c), mStyle.pixelSize, bold(run));
        if (!mOut.empty() && !mOut.back().shaped && c != '\n')
            mOut.back().glyph.advance += mFont.kerning(mOut.back().cp, uint32_t(c), mStyle.pixelSize);
        mOut.push_back(Char{uint32_t(c), run, g});
        mOut.back().level = level;
    }

    void shaped(std::u32string_view stretch, int face, int run, uint8_t level) {
        const bool  rtl   = level % 2 == 1;
        const float scale = mFont.unitScale(face, mStyle.pixelSize);
        const float extra = bold(run) ? float(Font::boldWidening(mStyle.pixelSize)) : 0.0f;
        // Held until the next stretch is shaped; fetching glyphs does not shape.
        const std::vector<ShapedGlyph>& glyphs = mFont.shape(face, stretch, rtl);
        for (size_t k = 0; k < glyphs.size(); ++k) {
            const ShapedGlyph& s = glyphs[k];
            Char c{uint32_t(stretch[std::min<size_t>(s.cluster, stretch.size() - 1)]), run,
                   mFont.faceGlyph(face, s.glyph, mStyle.pixelSize, bold(run))};
            c.glyph.advance = float(s.advance) * scale + (s.advance != 0 ? extra : 0.0f);
            c.offsetX       = float(s.offsetX) * scale;
            c.offsetY       = float(s.offsetY) * scale;
            c.level         = level;
            c.shaped        = true;
            c.continues     = k > 0 && glyphs[k - 1].cluster == s.cluster;
            mOut.push_back(c);
        }
    }

    Font&                        mFont;
    const TextStyle&             mStyle;
    const std::vector<TextRun>&  mRuns;
    std::vector<Char>&           mOut;
};

/// Pen positions of a line's chars read left to right: right-to-left stretches reversed, the
/// spaces that end the line at the paragraph's level (they stay at its end).
void placeVisually(std::vector<Char>& chars, size_t begin, size_t end) {
    std::vector<uint8_t> levels(end - begin);
    for (size_t i = begin; i < end; ++i) levels[i - begin] = chars[i].level;
    for (size_t i = end; i > begin && isSpace(chars[i - 1].cp); --i) levels[i - 1 - begin] = 0;
    float pen = 0;
    for (size_t k : visualOrder(levels)) {
        chars[begin + k].x = pen;
        pen += chars[begin + k].glyph.advance;
    }
}

} // namespace

TextLayoutResult layoutText(const std::vector<TextRun>& runs, Font& font, const TextStyle& style, float boxWidth,
                            float boxHeight) {
    TextLayoutResult out;
    out.generation = font.generation();
    std::u32string    text;
    std::vector<int>  runOf;
    gather(runs, text, runOf);
    const std::vector<uint8_t> levels = bidiLevels(text);
    std::vector<Char> chars;
    chars.reserve(text.size());
    GlyphBuilder(font, style, runs, chars).build(text, runOf, levels);
    std::vector<Line> lines = breakLines(chars, boxWidth, style.wrap);
    if (!levels.empty())
        for (const Line& line : lines) placeVisually(chars, line.begin, line.end);

    LineMetrics m          = font.lineMetrics(style.pixelSize);
    float       lineHeight = m.lineHeight() * style.lineSpacing;
    out.lineCount          = int(lines.size());
    out.height             = m.ascent + m.descent + lineHeight * float(lines.size() - 1);
    int column = int(style.alignment) % 3, row = int(style.alignment) / 3;
    // The first baseline, measured down from the box's top.
    float top = row == 0 ? 0.0f : row == 1 ? (boxHeight - out.height) * 0.5f : boxHeight - out.height;
    float baseline = boxHeight - top - m.ascent;
    for (const Line& line : lines) {
        out.width = std::max(out.width, line.width);
        float left = column == 0 ? 0.0f : column == 1 ? (boxWidth - line.width) * 0.5f : boxWidth - line.width;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Char& c = chars[i];
            if (c.glyph.width == 0) continue;
            PlacedGlyph p;
            p.quad   = {left + c.x + float(c.glyph.left) + c.offsetX,
                        baseline + float(c.glyph.top - c.glyph.height) + c.offsetY, float(c.glyph.width),
                        float(c.glyph.height)};
            p.atlasX = c.glyph.atlasX;
            p.atlasY = c.glyph.atlasY;
            p.run    = c.run;
            out.glyphs.push_back(p);
        }
        baseline -= lineHeight;
    }
    return out;
}

} // namespace engine::ui

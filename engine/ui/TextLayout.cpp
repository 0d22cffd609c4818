/*
 * Lays text out in three steps: runs become one flat list of chars with glyphs, the list is cut
 * into lines, and each line's glyphs are placed by the alignment. Flattening first lets words and
 * kerning pairs cross style changes, with `run` keeping each char's origin. Pen positions start at
 * 0 on every line, and the horizontal shift is added last, once the line's width is known.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Utf8.h"

#include <algorithm>

namespace engine::ui {

namespace {

struct Char {
    uint32_t cp;
    int      run;
    Glyph    glyph;
    float    x = 0; ///< Pen position within its line.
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
            // The line stops before the newline itself. Text ending in a newline still gets a
            // final empty line from the call after the loop.
            endLine(i);
            lineStart = i + 1;
            lastBreak = kNone;
            pen       = 0;
            continue;
        }
        if (wrap && breaksAnywhere(c.cp) && i > lineStart) lastBreak = i;
        // Spaces may hang past the edge, and a line's first char is placed however narrow the box
        // is, so every cut leaves something on the line.
        if (wrap && !isSpace(c.cp) && i > lineStart && pen + c.glyph.advance > maxWidth) {
            // With advances of 10 and a width of 50, "abc def" overflows at 'e'. The last break is
            // at 'd', so the first line is "abc" with width 30, and 'd' moves down to x 0 with 'e'
            // at 10.
            size_t breakAt = lastBreak != kNone ? lastBreak : i; // no break point: cut the word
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

} // namespace

TextLayoutResult layoutText(const std::vector<TextRun>& runs, Font& font, const TextStyle& style, float boxWidth,
                            float boxHeight) {
    TextLayoutResult out;
    // Read before any glyph is fetched: if the atlas is emptied during the loop, this number no
    // longer equals the font's and the caller can tell that the positions are stale.
    out.generation = font.generation();
    std::vector<Char> chars;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        bool bold = style.bold || runs[r].bold;
        for (size_t pos = 0; pos < s.size();) {
            uint32_t cp = decodeUtf8(s, pos);
            // Dropped so that a carriage return and newline pair breaks the line once.
            if (cp == '\r') continue;
            Glyph g = cp == '\n' ? Glyph{} : font.glyph(cp, style.pixelSize, bold);
            // Kerning goes into the previous char's advance, so line breaking and widths count it;
            // this has to run before the new char is appended.
            if (!chars.empty() && cp != '\n') chars.back().glyph.advance += font.kerning(chars.back().cp, cp, style.pixelSize);
            chars.push_back(Char{cp, int(r), g});
        }
    }
    std::vector<Line> lines = breakLines(chars, boxWidth, style.wrap);

    LineMetrics m          = font.lineMetrics(style.pixelSize);
    float       lineHeight = m.lineHeight() * style.lineSpacing;
    out.lineCount          = int(lines.size());
    out.height             = m.ascent + m.descent + lineHeight * float(lines.size() - 1);
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, giving column 2 and
    // row 1.
    int column = int(style.alignment) % 3, row = int(style.alignment) / 3;
    // The first baseline, measured down from the box's top.
    float top = row == 0 ? 0.0f : row == 1 ? (boxHeight - out.height) * 0.5f : boxHeight - out.height;
    // Continuing that example, a middle row in a box 100 high has top 22, so the baselines are at
    // 66, 46 and 26.
    float baseline = boxHeight - top - m.ascent;
    for (const Line& line : lines) {
        out.width = std::max(out.width, line.width);
        float left = column == 0 ? 0.0f : column == 1 ? (boxWidth - line.width) * 0.5f : boxWidth - line.width;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Char& c = chars[i];
            // Glyphs with no width, such as newlines, have nothing to draw.
            if (c.glyph.width == 0) continue;
            PlacedGlyph p;
            // A quad is placed by its bottom edge: a glyph with top 10 and height 12 starts 2
            // pixels below the baseline.
            p.quad   = {left + c.x + float(c.glyph.left), baseline + float(c.glyph.top - c.glyph.height),
                        float(c.glyph.width), float(c.glyph.height)};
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

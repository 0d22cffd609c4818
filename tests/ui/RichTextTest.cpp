// Rich-text tags split a text into styled runs; anything that is not a known tag stays text.

#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::ui::parseRichText;
using engine::ui::TextRun;

namespace {

TextRun plain(const char* text) { return TextRun{text}; }
TextRun bold(const char* text) { return TextRun{text, true}; }
// The third field marks the run as having a colour of its own. plain and bold leave it unset, so
// their runs compare unequal to a coloured one even if the text matches.
TextRun colored(const char* text, Color c, bool isBold = false) { return TextRun{text, isBold, true, c}; }

TEST(RichText, SplitsIntoStyledRunsAndKeepsUnknownMarkupAsText) {
    // The alpha digits 80 are 128 in decimal, hence 128 / 255. Six digits without alpha mean fully
    // opaque.
    const Color red(1, 0, 0, 1), halfGreen(0, 1, 0, 128.0f / 255.0f), blue(0, 0, 1, 1);
    struct Case {
        const char*          text;
        std::vector<TextRun> runs;
    };
    // Closing an inner colour returns to the outer one, and an unclosed tag lasts to the end of
    // the text. Unknown or malformed tags stay whole, together with their closing tags, and do not
    // split the run around them.
    const Case cases[] = {
        {"plain", {plain("plain")}},
        {"", {}},
        {"a <b>bold</b> word", {plain("a "), bold("bold"), plain(" word")}},
        {"<color=#FF0000>red</color>", {colored("red", red)}},
        {"<color=#00ff0080>half</color>", {colored("half", halfGreen)}},
        {"<color=#FF0000>r<color=#0000FF>b</color>r</color>", {colored("r", red), colored("b", blue), colored("r", red)}},
        {"<b><color=#FF0000>both</color></b>", {colored("both", red, true)}},
        {"<b>unclosed", {bold("unclosed")}},
        {"<i>italic</i>", {plain("<i>italic</i>")}},
        {"<color=red>x</color>", {plain("<color=red>x</color>")}},
        {"<color=#12>x", {plain("<color=#12>x")}},
        {"stray </b> and </color>", {plain("stray </b> and </color>")}},
        {"1 < 2 > 0", {plain("1 < 2 > 0")}},
        {"a < b", {plain("a < b")}},
        {"<color=#FF0000>坦克</color>前进", {colored("坦克", red), plain("前进")}},
    };
    for (const auto& c : cases) EXPECT_EQ(parseRichText(c.text), c.runs) << c.text;
}

TEST(RichText, MarkupOffShowsTagsAsText) {
    // The second argument turns parsing off, so even a known tag comes back inside one plain run.
    EXPECT_EQ(parseRichText("<b>x</b>", false), std::vector<TextRun>{plain("<b>x</b>")});
}

} // namespace

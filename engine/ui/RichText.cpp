/*
 * Splits marked-up text into runs in one left-to-right scan. Bold is a nesting count and colours
 * are a stack, so a closing tag returns to the enclosing style. A recognised tag ends the current
 * run through `restyle`; other bytes are copied into it.
 */
#include "engine/ui/RichText.h"

#include "engine/ui/HexColor.h"

namespace engine::ui {

namespace {

constexpr std::string_view kColorOpen = "color=";

} // namespace

std::vector<TextRun> parseRichText(std::string_view text, bool markup) {
    std::vector<TextRun> runs;
    if (!markup) {
        if (!text.empty()) runs.push_back(TextRun{std::string(text)});
        return runs;
    }
    std::vector<Color> colors;
    int                bold = 0;
    TextRun            current;
    // Ends the run so far and starts one in the style the tag leaves.
    auto restyle = [&](auto&& applyTag) {
        // Tags with no text between them add no empty run: a bold tag directly followed by a
        // colour tag gives one run with both styles.
        if (!current.text.empty()) runs.push_back(current);
        current.text.clear();
        applyTag();
        current.bold     = bold > 0;
        current.hasColor = !colors.empty();
        current.color    = colors.empty() ? Color(1.0f) : colors.back();
    };

    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool             known = true;
                if (tag == "b") restyle([&] { ++bold; });
                else if (tag == "/b" && bold > 0) restyle([&] { --bold; });
                else if (tag == "/color" && !colors.empty()) restyle([&] { colors.pop_back(); });
                else if (tag.substr(0, kColorOpen.size()) == kColorOpen) {
                    if (auto c = parseHexColor(tag.substr(kColorOpen.size()))) restyle([&] { colors.push_back(*c); });
                    else known = false;
                } else known = false;
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unknown tag gives up only its '<' here, so the scan can still find a real tag that
        // begins before the same '>'.
        current.text += text[i++];
    }
    // Flushes the last run; a tag left open simply lasts to the end of the text.
    restyle([] {});
    return runs;
}

} // namespace engine::ui

/*
 * Formats battle events as terminal text. Names pass through plainText to lose their markup and
 * then through padded, which measures them with displayWidth, so that columns line up for names in
 * any of the covered scripts. Fields are read with defaults, so an event that lacks one still
 * prints, and each print function flushes so its output shows at once even through a pipe.
 */
#include "app/Report.h"

#include <cstdint>

namespace app {

namespace {

constexpr int kKillerColumns = 32; ///< Width of the killer part of a feed line.
constexpr int kNameColumns   = 28; ///< Width of the name column of the results table.

struct CodePointRange {
    uint32_t first, last;
};

/// Characters drawn two columns wide: Hangul, CJK, kana, full-width forms.
constexpr CodePointRange kWide[] = {{0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF},
                                    {0x4E00, 0x9FFF}, {0xA000, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
                                    {0xFE30, 0xFE4F}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}};
/// Marks drawn on the character before them: general combining marks, Arabic, Thai and Devanagari signs.
constexpr CodePointRange kZero[] = {{0x0300, 0x036F}, {0x064B, 0x065F}, {0x0670, 0x0670}, {0x0900, 0x0902},
                                    {0x093A, 0x093A}, {0x093C, 0x093C}, {0x0941, 0x0948}, {0x094D, 0x094D},
                                    {0x0951, 0x0957}, {0x0962, 0x0963}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A},
                                    {0x0E47, 0x0E4E}, {0x200B, 0x200F}};

template <size_t N>
bool within(uint32_t c, const CodePointRange (&ranges)[N]) {
    for (const auto& r : ranges)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

/// `text` followed by spaces up to `columns` display columns.
std::string padded(const std::string& text, int columns) {
    // The padding is done here because a printf field width counts bytes, not columns. Text that
    // is too long is kept whole and pushes the rest of its line to the right.
    const int width = displayWidth(text);
    return width >= columns ? text : text + std::string(size_t(columns - width), ' ');
}

const char* sideName(int side) { return side == 1 ? "RU" : "US"; }

} // namespace

std::string plainText(const std::string& rich) {
    std::string out;
    for (size_t i = 0; i < rich.size(); ++i) {
        if (rich[i] == '<') {
            size_t close = rich.find('>', i);
            std::string tag = close == std::string::npos ? "" : rich.substr(i + 1, close - i - 1);
            // Only these tags are dropped; any other '<' is ordinary text, so "<b>Tom</b> <3"
            // becomes "Tom <3".
            bool known = tag == "b" || tag == "/b" || tag.rfind("color=", 0) == 0 || tag == "/color";
            if (known) {
                i = close;
                continue;
            }
        }
        out += rich[i];
    }
    return out;
}

int displayWidth(const std::string& text) {
    int width = 0;
    for (size_t i = 0; i < text.size();) {
        const auto lead  = uint8_t(text[i]);
        // The lead byte of a UTF-8 sequence tells how many bytes follow, and the shifted mask
        // below keeps its payload bits. For E4 B8 AD two bytes follow: 4, then 0x138, then 0x4E2D,
        // which lies in a wide range and takes two columns.
        const int  extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        uint32_t   c     = extra == 0 ? lead : lead & (0x3F >> extra);
        // The bound stops a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k <= extra && i + size_t(k) < text.size(); ++k) c = (c << 6) | (uint8_t(text[i + size_t(k)]) & 0x3F);
        i += size_t(extra) + 1;
        width += within(c, kZero) ? 0 : within(c, kWide) ? 2 : 1;
    }
    return width;
}

void printFeedLine(FILE* out, const nlohmann::json& e) {
    std::string killer = plainText(e.value("killer", std::string()));
    std::string victim = plainText(e.value("victim", std::string()));
    std::fprintf(out, "%8.1fs  %s x  %s\n", e.value("t", 0.0), padded(killer, kKillerColumns).c_str(), victim.c_str());
    std::fflush(out);
}

void printEndBanner(FILE* out, const nlohmann::json& e) {
    std::fprintf(out, "%8.1fs  battle over\n", e.value("t", 0.0));
    std::fflush(out);
}

void printResults(FILE* out, const nlohmann::json& e) {
    const auto rows = e.value("rows", nlohmann::json::array());
    if (!e.value("finished", true)) std::fprintf(out, "\nthe battle was still running when the run ended");
    std::fprintf(out, "\n%s %-4s %6s %6s\n", padded("name", kNameColumns).c_str(), "side", "kills", "deaths");
    // Going through the rows once per side groups them while keeping the event's order within a
    // side. A row without a side counts as side 0, and one with a side other than 0 or 1 is left
    // out.
    for (int side : {0, 1}) {
        for (const auto& row : rows) {
            if (row.value("side", 0) != side) continue;
            std::fprintf(out, "%s %-4s %6d %6d\n", padded(plainText(row.value("name", std::string())), kNameColumns).c_str(),
                         sideName(side), row.value("kills", 0), row.value("deaths", 0));
        }
    }
    std::fprintf(out, "\n");
    for (const auto& t : e.value("totals", nlohmann::json::array()))
        std::fprintf(out, "%-4s total %5d  (kills %d + flag bonus %d)\n", sideName(t.value("side", 0)), t.value("total", 0),
                     t.value("kills", 0), t.value("flagBonus", 0));
    // A negative winner means a draw, and so does an event without that field.
    int winner = e.value("winner", -1);
    std::fprintf(out, "winner: %s\n", winner < 0 ? "none (draw)" : sideName(winner));
    std::fflush(out);
}

} // namespace app

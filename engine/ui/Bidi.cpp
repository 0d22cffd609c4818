/*
 * Finds the display order of mixed-direction text in two independent steps. bidiLevels has FriBidi
 * give each code point an embedding level, and visualOrder turns such levels into a permutation of
 * indices. Empty levels give an empty order, so a caller must read that as "already left to
 * right", not as "no text".
 */
#include "engine/ui/Bidi.h"

#include <fribidi.h>

#include <algorithm>
#include <numeric>

namespace engine::ui {

namespace {

/// Code points that can start right-to-left text: Hebrew to Arabic Extended, their presentation
/// forms, the right-to-left marks and embeddings, and the right-to-left blocks above the BMP.
bool mayReadRightToLeft(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
           c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
           (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
}

} // namespace

std::vector<uint8_t> bidiLevels(std::u32string_view text) {
    if (std::none_of(text.begin(), text.end(), mayReadRightToLeft)) return {};
    const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());
    const auto  n     = FriBidiStrIndex(text.size());
    std::vector<FriBidiCharType>    types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel>       levels(text.size());
    fribidi_get_bidi_types(chars, n, types.data());
    fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_LTR;
    // FriBidi returns the highest level plus one, so 0 means failure; the text is then treated as
    // plain left to right.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0) return {};
    return std::vector<uint8_t>(levels.begin(), levels.end());
}

std::vector<size_t> visualOrder(const std::vector<uint8_t>& levels) {
    std::vector<size_t> order(levels.size());
    std::iota(order.begin(), order.end(), size_t(0));
    uint8_t highest = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
    // With levels 0 1 1 2 2, pass 2 gives 0 1 2 4 3 and pass 1 gives 0 3 4 2 1: the level-2 pair,
    // reversed twice, reads forwards inside the right-to-left stretch.
    for (uint8_t level = highest; level >= 1; --level) {
        for (size_t i = 0; i < order.size();) {
            // Levels are looked up through `order` because earlier passes have already moved
            // indices.
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < order.size() && levels[order[end]] >= level) ++end;
            std::reverse(order.begin() + long(i), order.begin() + long(end));
            i = end;
        }
    }
    return order;
}

} // namespace engine::ui

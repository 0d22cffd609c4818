/*
 * Builds the rich-text strings of a feed line and picks how long it stays. Colours pass from
 * channel to hexColor to coloredName, and killerText adds the weapon outside the tag, so the
 * weapon keeps the text's own colour.
 */
#include "battle/killfeed/FeedText.h"

#include <algorithm>
#include <cmath>

namespace battle {

namespace {

constexpr float  kChannelMax      = 255.0f;
constexpr size_t kCalmQueue       = 4; ///< Up to this many waiting: lines stay the longest.
constexpr size_t kBusyQueue       = 7; ///< Up to this many: a little shorter.
constexpr size_t kLongQueueExempt = 8; ///< Exactly this many keeps the long time.
constexpr float  kCalmSeconds     = 4.0f;
constexpr float  kBusySeconds     = 3.0f;
constexpr float  kCrowdedSeconds  = 2.0f;

int channel(float value) {
    // A NaN would pass through the clamp, and converting it to int is undefined.
    if (std::isnan(value)) return 0;
    return int(std::clamp(std::round(value * kChannelMax), 0.0f, kChannelMax));
}

} // namespace

std::string hexColor(const engine::Color& color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string           out;
    for (float value : {color.r, color.g, color.b}) {
        const int c = channel(value);
        // High digit first: 0.5 × 255 = 127.5 rounds to 128, which gives 8 and 0, so "80".
        out += kDigits[c >> 4];
        out += kDigits[c & 0xF];
    }
    return out;
}

std::string coloredName(std::string_view name, const engine::Color& color) {
    return "<color=#" + hexColor(color) + ">" + std::string(name) + "</color>";
}

std::string killerText(std::string_view name, const engine::Color& color, std::string_view weapon) {
    return coloredName(name, color) + "[" + std::string(weapon) + "]";
}

float feedDisplaySeconds(size_t queued) {
    // Tested before the busy range: 4 queued give 4 s, 5 to 7 give 3 s, 8 give 4 s again, 9 give 2
    // s.
    if (queued <= kCalmQueue || queued == kLongQueueExempt) return kCalmSeconds;
    if (queued <= kBusyQueue) return kBusySeconds;
    return kCrowdedSeconds;
}

} // namespace battle

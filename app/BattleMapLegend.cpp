/*
 * Draws the marks that explain a battle map, in pixel coordinates with y growing downwards. The
 * arrow and the scale bar lie on the map itself, while the legend fills the strip that starts at y
 * = frame.height, so the canvas needs kLegendHeight more rows than the frame. Nothing is kept
 * between calls: positions follow from the frame and the constants, and a running x lays out the
 * legend's entries from left to right.
 */
#include "app/BattleMapLegend.h"

#include "app/BattleMapStyle.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace app::battle_map {

namespace {

constexpr float kEdgeMargin    = 14.0f; ///< Pixels between the map's edge and the arrow or the bar.
constexpr float kArrowLength   = 30.0f;
constexpr float kArrowHead     = 8.0f;
constexpr float kBarTick       = 6.0f;
constexpr float kScaleShare    = 0.2f;  ///< The scale bar is at most this share of the map's width.
constexpr float kRoundLengths[] = {5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000}; ///< Metres.

constexpr float kRowOne        = 18.0f; ///< Centres of the legend's two rows below the map, pixels.
constexpr float kRowTwo        = 42.0f;
constexpr float kBaselineDrop  = 5.0f;  ///< Text baseline below a row's centre.
constexpr float kItemGap       = 22.0f; ///< Pixels between one legend entry and the next.
constexpr float kSymbolGap     = 8.0f;  ///< Pixels between a symbol and its words.
constexpr float kSwatchLength  = 22.0f;
constexpr float kLegendRingIn  = 4.0f;
constexpr float kLegendRingOut = 7.0f;

/// A white line on an ink outline.
void inkedLine(MapCanvas& c, engine::Vec2 a, engine::Vec2 b) {
    // The ink goes first and is 2 + 2 * 1.5 = 5 pixels wide, so the white line over it leaves a
    // 1.5 pixel edge on either side.
    c.line(a, b, 2.0f + 2 * kOutline, kInk);
    c.line(a, b, 2.0f, kWhite);
}

std::string clock(double seconds) {
    // Rounding comes before the split into minutes and seconds, so 119.6 prints as 2:00 and not
    // 1:60. Negative times count as 0, and minutes run on past an hour: 3725 gives 62:05.
    const long whole = std::lround(std::max(0.0, seconds));
    char       out[64];
    std::snprintf(out, sizeof out, "battle time %ld:%02ld", whole / 60, whole % 60);
    return out;
}

/// Draws the words of an entry after its symbol and moves `x` past them.
void words(MapCanvas& c, float& x, float row, const std::string& text) {
    x += c.text({x, row + kBaselineDrop}, text, kLabelPixels, kWhite) + kItemGap;
}

} // namespace

void drawNorthArrow(MapCanvas& canvas, const MapFrame& frame) {
    // The shaft stands one head width further in than the margin, so the right-hand barb ends
    // exactly on it.
    const float        x   = float(frame.width) - kEdgeMargin - kArrowHead;
    const engine::Vec2 tip(x, kEdgeMargin);
    const engine::Vec2 tail(x, kEdgeMargin + kArrowLength);
    inkedLine(canvas, tip, tail);
    inkedLine(canvas, tip, tip + engine::Vec2(-kArrowHead, kArrowHead));
    inkedLine(canvas, tip, tip + engine::Vec2(kArrowHead, kArrowHead));
    const float w = canvas.textWidth("N", kLabelPixels);
    canvas.text({x - w * 0.5f, tail.y + float(kLabelPixels) + 2.0f}, "N", kLabelPixels, kWhite);
}

void drawScaleBar(MapCanvas& canvas, const MapFrame& frame) {
    const float longest = float(frame.width) * frame.metresPerPixel * kScaleShare;
    float       metres  = kRoundLengths[0];
    // The lengths ascend, so the last one that fits wins: 1024 pixels at 0.5 m each allow 102.4 m,
    // which gives a 100 m bar of 200 pixels. On a map too small for any of them the 5 m start
    // value stays, even though it exceeds the share.
    for (float l : kRoundLengths)
        if (l <= longest) metres = l;
    const float        y = float(frame.height) - kEdgeMargin;
    const engine::Vec2 a(kEdgeMargin, y), b(kEdgeMargin + metres / frame.metresPerPixel, y);
    inkedLine(canvas, a, b);
    inkedLine(canvas, a, a - engine::Vec2(0, kBarTick));
    inkedLine(canvas, b, b - engine::Vec2(0, kBarTick));
    canvas.text({a.x, y - kBarTick - 4.0f}, std::to_string(int(metres)) + " m", kLabelPixels, kWhite);
}

void drawLegend(MapCanvas& canvas, const MapFrame& frame, const LegendFacts& facts) {
    const float top = float(frame.height);
    canvas.fillBox(0, frame.height, frame.width, frame.height + kLegendHeight, kLegendBack);

    const float one = top + kRowOne;
    float       x   = kEdgeMargin;
    for (int side : {0, 1}) {
        canvas.cross({x + kCrossHalfSize, one}, kCrossHalfSize, kCrossWidth, sideColour(side));
        x += 2 * kCrossHalfSize + kSymbolGap;
        words(canvas, x, one, std::string(side == 1 ? "RU" : "US") + " deaths " + std::to_string(facts.deaths[side]));
    }
    for (int side : {0, 1}) {
        canvas.line({x, one}, {x + kSwatchLength, one}, kPathWidth, pathColour(side));
        canvas.disc({x, one}, kPathStartRadius, pathColour(side));
        x += kSwatchLength + kSymbolGap;
        words(canvas, x, one, std::string(side == 1 ? "RU" : "US") + " squad paths, dot at the start");
    }

    const float two = top + kRowTwo;
    x               = kEdgeMargin;
    for (int holder : {0, 1, -1}) {
        canvas.ring({x + kLegendRingOut, two}, kLegendRingIn, kLegendRingOut, holderColour(holder));
        x += 2 * kLegendRingOut + 3.0f;
    }
    // Takes back the 3 pixels added after the last ring, leaving the usual symbol gap before the
    // words.
    x += kSymbolGap - 3.0f;
    words(canvas, x, two, "capture point in its holder's colour at the end (grey: nobody)");

    const std::string time = clock(facts.battleTime);
    const float       w    = canvas.textWidth(time, kLabelPixels);
    // The time is right-aligned, but on a narrow map it starts after the words instead of
    // overprinting them.
    canvas.text({std::max(x, float(frame.width) - kEdgeMargin - w), two + kBaselineDrop}, time, kLabelPixels, kWhite);
}

} // namespace app::battle_map

/*
 * Turns the report rows into one picture of horizontal bar charts, two panels to a line. The
 * panels are described first as data: a title, the value a full bar stands for, and a function
 * that turns one row into coloured segments, a value text and an optional tick. The scales are
 * taken over all rows before drawing starts, so bars within a panel can be compared. The picture
 * is then sized from the number of panels and rows, and the panels are painted one by one,
 * converting scale values to pixels only at that point.
 */
#include "app/BattleReportChart.h"

#include "app/BattleMapCanvas.h"
#include "app/BattleMapStyle.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace app::battle_report {

namespace {

using battle_map::MapCanvas;
using battle_map::Rgb;

constexpr int   kColumns      = 2;
constexpr int   kPanelWidth   = 560;
constexpr int   kMargin       = 16;  ///< Round the picture and between panels, pixels.
constexpr int   kHeading      = 44;  ///< The picture's heading strip.
constexpr int   kPanelTitle   = 34;  ///< A panel's title strip.
constexpr int   kRowHeight    = 24;
constexpr int   kPanelBottom  = 12;
constexpr float kLabelWidth   = 124; ///< Row labels, left of the bars.
// With the label lane this ends 404 pixels into a 560 pixel panel, so after the gap about 148
// pixels remain for the value text; a longer bar or label lane takes from that.
constexpr float kBarLength    = 280; ///< A full-scale bar.
constexpr float kValueGap     = 8;   ///< Between a bar's end and its value.
constexpr float kBarThickness = 14;
constexpr int   kTitlePixels  = 16;
constexpr int   kTextPixels   = battle_map::kLabelPixels;

constexpr Rgb kBackground = {28, 30, 32};
constexpr Rgb kPanelBack  = battle_map::kLegendBack;
constexpr Rgb kTrack      = {56, 59, 63};  ///< The full-scale lane behind each bar.
constexpr Rgb kMeasure    = {214, 170, 84}; ///< Bars of measures that belong to no side.
constexpr Rgb kRest       = {120, 120, 120}; ///< Draws and capped battles in the win share.

/// A piece of a row's bar: from `start` to `start + length` on the panel's scale.
struct Segment {
    // Both are in the units of the chart's scale, not pixels; drawChart does the conversion.
    double start, length;
    Rgb    colour;
    int    lane = 0; ///< 0 the whole bar, 1 its upper half, 2 its lower half.
};

struct Bar {
    std::vector<Segment> segments;
    std::string          value;
    double               marker = -1; ///< A white tick at this scale value; none when negative.
};

struct Chart {
    std::string                               title;
    double                                    scale; ///< The value a full-length bar stands for.
    std::function<Bar(const ReportRow&)>      bar;
};

/// The largest value of `measure` over the rows, at least `floor` so that empty charts have a scale.
double largest(const std::vector<ReportRow>& rows, double floor, const std::function<double(const ReportRow&)>& measure) {
    // The result divides the bar length in drawChart, so `floor` must be above zero: with no rows,
    // or rows of zeros, it is the scale.
    double most = floor;
    for (const ReportRow& r : rows) most = std::max(most, measure(r));
    return most;
}

// A one-segment bar from zero with no tick, since `marker` keeps its negative default.
Bar single(double value, std::string text) { return {{{0, value, kMeasure}}, std::move(text)}; }

std::vector<Chart> charts(const std::vector<ReportRow>& rows) {
    const double longest = largest(rows, 60, [](const ReportRow& r) { return r.longestDuration; });
    // Both sides share one scale, the larger mean of either, so the upper and lower half bars are
    // comparable.
    const double kills   = largest(rows, 1, [](const ReportRow& r) { return std::max(r.meanKills[0], r.meanKills[1]); });
    const double changes = largest(rows, 1, [](const ReportRow& r) { return r.changesPerBattle(); });
    const double idle    = largest(rows, 10, [](const ReportRow& r) { return r.longestIdle; });
    // The order here is the order on the picture, left to right and then down. The bar functions
    // capture nothing, so they depend only on the row handed to them.
    return {
        {"Battle length: median bar, longest tick", longest,
         [](const ReportRow& r) {
             Bar b    = single(r.medianDuration, clockText(r.medianDuration) + " / " + clockText(r.longestDuration));
             b.marker = r.longestDuration;
             return b;
         }},
        {"Wins: US blue, RU red, draw or cap grey", 1,
         [](const ReportRow& r) {
             // Clamped because rounding in the subtraction could leave a tiny negative length.
             // Shares of 0.5 and 0.25 leave 0.25, giving segments that start at 0, 0.5 and 0.75
             // and are 140, 70 and 70 pixels long.
             const double rest = std::max(0.0, 1 - r.winShare[0] - r.winShare[1]);
             return Bar{{{0, r.winShare[0], battle_map::kBlue},
                         {r.winShare[0], r.winShare[1], battle_map::kRed},
                         {r.winShare[0] + r.winShare[1], rest, kRest}},
                        "US " + percentText(r.winShare[0]) + "  RU " + percentText(r.winShare[1])};
         }},
        {"Kills per battle: US upper, RU lower", kills,
         [](const ReportRow& r) {
             return Bar{{{0, r.meanKills[0], battle_map::kBlue, 1}, {0, r.meanKills[1], battle_map::kRed, 2}},
                        decimalText(r.meanKills[0]) + " / " + decimalText(r.meanKills[1])};
         }},
        {"Deaths by artillery", 1, [](const ReportRow& r) { return single(r.artilleryShare, percentText(r.artilleryShare)); }},
        {"Capture point changes per battle", changes,
         [](const ReportRow& r) { return single(r.changesPerBattle(), decimalText(r.changesPerBattle())); }},
        {"Longest idle squad (no order to a living leader)", idle,
         [](const ReportRow& r) { return single(r.longestIdle, std::to_string(std::lround(r.longestIdle)) + " s"); }},
        {"Battles that hit the time cap", 1, [](const ReportRow& r) { return single(r.cappedShare, percentText(r.cappedShare)); }},
    };
}

void drawChart(MapCanvas& canvas, int left, int top, const Chart& chart, const std::vector<ReportRow>& rows) {
    const int height = kPanelTitle + kRowHeight * int(rows.size()) + kPanelBottom;
    canvas.fillBox(left, top, left + kPanelWidth, top + height, kPanelBack);
    canvas.text({float(left) + 10, float(top) + 23}, chart.title, kTitlePixels, battle_map::kWhite);
    // Pixels per unit: a scale of 1200 s gives 280 / 1200, so a 900 s median draws 210 pixels and
    // a 1200 s tick sits at the lane's end.
    const float scale = float(kBarLength / chart.scale);
    for (size_t i = 0; i < rows.size(); ++i) {
        const ReportRow& row    = rows[i];
        // The middle of the row: 46 pixels below the panel's top for the first row, 70 for the
        // second. It is a whole number, so the half lanes split the 14 pixel bar into 7 and 7.
        const float      centre = float(top + kPanelTitle) + kRowHeight * (float(i) + 0.5f);
        const float      x0     = float(left) + kLabelWidth;
        canvas.text({float(left) + 10, centre + 5}, row.map + " " + std::to_string(row.strength), kTextPixels, battle_map::kWhite);
        const float y0 = centre - kBarThickness / 2;
        // The lane goes down before the segments, which must paint over it.
        canvas.fillBox(int(x0), int(y0), int(x0 + kBarLength), int(y0 + kBarThickness), kTrack);
        const Bar bar = chart.bar(row);
        float     end = x0;
        for (const Segment& s : bar.segments) {
            const float a = x0 + float(s.start) * scale, b = a + float(s.length) * scale;
            const float top0 = s.lane == 2 ? centre : y0, bottom = s.lane == 1 ? centre : y0 + kBarThickness;
            // The two edges are rounded rather than the width, so stacked segments meet instead of
            // drifting apart as rounding errors add up.
            canvas.fillBox(int(std::lround(a)), int(top0), int(std::lround(b)), int(bottom), s.colour);
            if (s.colour != kRest) end = std::max(end, b);
        }
        if (bar.marker >= 0) {
            const float x = x0 + float(bar.marker) * scale;
            // The tick stands 3 pixels out above and below the bar, 20 in all, which still fits
            // the 24 pixel row. It is drawn after the segments so that they don't hide it.
            canvas.fillBox(int(x) - 1, int(y0) - 3, int(x) + 1, int(y0 + kBarThickness) + 3, battle_map::kWhite);
        }
        canvas.text({x0 + kBarLength + kValueGap, centre + 5}, bar.value, kTextPixels, battle_map::kWhite);
    }
}

} // namespace

engine::render::Bitmap drawReportChart(const ReportSetup& setup, const std::vector<ReportRow>& rows) {
    const std::vector<Chart> all        = charts(rows);
    // Must stay the same sum as `height` in drawChart, or panels overlap or leave uneven gaps.
    // Four rows give 34 + 96 + 12 = 142.
    const int                panelHigh  = kPanelTitle + kRowHeight * int(rows.size()) + kPanelBottom;
    // Rounds up: seven charts in two columns need (7 + 1) / 2 = 4 lines, and the last slot stays
    // background.
    const int                panelRows  = (int(all.size()) + kColumns - 1) / kColumns;
    engine::render::Bitmap   picture;
    picture.width  = kMargin + kColumns * (kPanelWidth + kMargin);
    picture.height = kHeading + panelRows * (panelHigh + kMargin);
    picture.rgba.assign(size_t(picture.width) * size_t(picture.height) * 4, 255);

    MapCanvas canvas(picture);
    canvas.fillBox(0, 0, picture.width, picture.height, kBackground);
    const std::string heading = "Battle report: rows are map and troop strength; seeds 1.." + std::to_string(setup.seeds) +
                                ", at most " + clockText(setup.capSeconds) + " of game time a battle";
    canvas.text({float(kMargin), 28}, heading, kTitlePixels, battle_map::kWhite);
    for (size_t i = 0; i < all.size(); ++i) {
        const int column = int(i) % kColumns, line = int(i) / kColumns;
        drawChart(canvas, kMargin + column * (kPanelWidth + kMargin), kHeading + line * (panelHigh + kMargin), all[i], rows);
    }
    return picture;
}

} // namespace app::battle_report

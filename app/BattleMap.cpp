/*
 * Composes the picture of a battle from the world and the recorder's tracks and deaths. One
 * MapFrame is fitted first and passed to the ground survey and to the marks, so they agree on
 * where a world point falls. The ground is copied into the top of the bitmap, then paths, deaths,
 * capture points, arrow, scale bar and legend are drawn in that order, later marks covering
 * earlier ones. writeBattleMap wraps this with the world's own recorder and the PNG output.
 */
#include "app/BattleMap.h"

#include "app/BattleMapCanvas.h"
#include "app/BattleMapGround.h"
#include "app/BattleMapLegend.h"

#include "battle/capture/zt_FlagPointMode.h"
#include "engine/core/World.h"

#include <algorithm>

namespace app::battle_map {

namespace {

constexpr float kPointCentreDot = 2.0f; ///< Radius of the white dot inside a capture ring.
constexpr float kLabelGap       = 4.0f; ///< Pixels between a ring and its label.
constexpr float kLabelDrop      = 5.0f; ///< Baseline below the ring's centre, pixels.

void drawSquadPaths(MapCanvas& canvas, const MapFrame& frame, const std::vector<SquadTrack>& squads) {
    for (const SquadTrack* track : squadsToDraw(squads)) {
        const Rgb colour = pathColour(track->side);
        std::vector<engine::Vec2> points;
        for (const engine::Vec3& p : track->points) points.push_back(frame.toPixel(p));
        // Every outline first, so that no segment's edge covers the line at a joint.
        for (size_t i = 1; i < points.size(); ++i) canvas.line(points[i - 1], points[i], kPathWidth + 2 * kOutline, kInk);
        for (size_t i = 1; i < points.size(); ++i) canvas.line(points[i - 1], points[i], kPathWidth, colour);
        // A track with one point draws no line but still gets its start disc; an empty one must
        // leave here, because front() needs an element.
        if (points.empty()) continue;
        // A radius grows by one outline and a line's width by two, which leaves the same ink edge
        // around both.
        canvas.disc(points.front(), kPathStartRadius + kOutline, kInk);
        canvas.disc(points.front(), kPathStartRadius, colour);
    }
}

void drawDeaths(MapCanvas& canvas, const MapFrame& frame, const std::vector<DeathMark>& deaths) {
    // Every edge first, so that in a cluster each cross shows whole.
    for (const DeathMark& d : deaths) canvas.cross(frame.toPixel(d.position), kCrossHalfSize + kOutline, kCrossWidth + 2 * kOutline, kInk);
    for (const DeathMark& d : deaths) canvas.cross(frame.toPixel(d.position), kCrossHalfSize, kCrossWidth, sideColour(d.side));
}

void drawCapturePoints(MapCanvas& canvas, const MapFrame& frame, engine::World& world) {
    const auto points = world.findAll<battle::zt_FlagPointMode>();
    for (const battle::zt_FlagPointMode* point : points) {
        const engine::Vec2 at = frame.toPixel(point->transform().position());
        // The ink band is wider than the coloured one on both sides, so the ring keeps a dark edge
        // inside and outside.
        canvas.ring(at, kRingInner - kOutline, kRingOuter + kOutline, kInk);
        canvas.ring(at, kRingInner, kRingOuter, holderColour(point->NowTeam));
        canvas.disc(at, kPointCentreDot, kWhite);
    }
    // Labels over every ring, so that a neighbour's ring never hides a name; a label that would
    // cover an earlier one moves down a line.
    struct Box {
        engine::Vec2 min, max;
        // The comparisons are strict, so boxes that merely touch do not count as overlapping.
        bool overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
    };
    // Labels are placed in the order findAll returned the points: an earlier label keeps its place
    // and a later one gives way.
    std::vector<Box> placed;
    for (const battle::zt_FlagPointMode* point : points) {
        const std::string& name = point->object().name();
        engine::Vec2 pen = frame.toPixel(point->transform().position()) + engine::Vec2(kRingOuter + kOutline + kLabelGap, kLabelDrop);
        const engine::Vec2 size(canvas.textWidth(name, kLabelPixels), float(kLabelPixels));
        // The pen is the left end of the baseline and y grows downward, so the box reaches one
        // text height up from it. The loop below tests this box again after each move; a label 12
        // pixels high would drop 14 at a time, and since it only moves down it gets past the
        // finite list of placed boxes.
        auto boxAt = [&](engine::Vec2 p) { return Box{p - engine::Vec2(0, size.y), p + engine::Vec2(size.x, 0)}; };
        while (std::any_of(placed.begin(), placed.end(), [&](const Box& b) { return b.overlaps(boxAt(pen)); })) pen.y += size.y + 2;
        placed.push_back(boxAt(pen));
        canvas.text(pen, name, kLabelPixels, kWhite);
    }
}

} // namespace

// An area given in the options is used as it is; the terrain is consulted only without one.
MapFrame battleMapFrame(engine::World& world, const BattleMapOptions& options) {
    return MapFrame::fit(options.area ? *options.area : battleArea(world), options.longestSide);
}

engine::render::Bitmap drawBattleMap(engine::World& world, const BattleMapRecorder& record, const BattleMapOptions& options) {
    const MapFrame              frame  = battleMapFrame(world, options);
    const engine::render::Bitmap ground = paintGround(surveyGround(world, frame));

    // The map on top, the legend strip under it.
    engine::render::Bitmap picture;
    picture.width  = frame.width;
    picture.height = frame.height + kLegendHeight;
    // Four bytes per pixel, all 255, make the legend strip opaque white before anything is drawn
    // on it.
    picture.rgba.assign(size_t(picture.width) * size_t(picture.height) * 4, 255);
    // One straight copy works because both bitmaps have the same width and the map rows come
    // first, so the ground fills exactly the top frame.height rows.
    std::copy(ground.rgba.begin(), ground.rgba.end(), picture.rgba.begin());

    MapCanvas canvas(picture);
    drawSquadPaths(canvas, frame, record.squads());
    drawDeaths(canvas, frame, record.deaths());
    drawCapturePoints(canvas, frame, world);
    drawNorthArrow(canvas, frame);
    drawScaleBar(canvas, frame);

    LegendFacts facts;
    // Side 1 is counted in slot 1, and every other side value in slot 0.
    for (const DeathMark& d : record.deaths()) ++facts.deaths[d.side == 1 ? 1 : 0];
    facts.battleTime = world.time().time;
    drawLegend(canvas, frame, facts);
    return picture;
}

// Draws with the default options. On failure the message is left as writePng returned it; on
// success it gives the size and the counts, with a note on broken events only if there were some.
bool writeBattleMap(engine::World& world, const std::string& path, std::string& message) {
    const BattleMapRecorder&    record  = world.system<BattleMapRecorder>();
    const engine::render::Bitmap picture = drawBattleMap(world, record);
    if (!engine::render::writePng(picture, path, message)) return false;
    message = "wrote the battle map " + path + " (" + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
              " pixels, " + std::to_string(record.deaths().size()) + " deaths, " + std::to_string(record.squads().size()) +
              " squads)";
    if (int broken = record.brokenDeathEvents())
        message += "; left out " + std::to_string(broken) + " soldier_death events without a side or an [x, y, z] position";
    return true;
}

} // namespace app::battle_map

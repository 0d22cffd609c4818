/*
 * Finds out what lies under each map pixel and paints it as shaded ground. surveyGround walks the
 * enabled colliders for the height range and the water volumes, then casts one ray straight down
 * per pixel and stores a kind and a height. paintGround runs on the finished survey, because hill
 * shading reads the neighbouring heights and the ground colour needs the lowest and highest
 * terrain. battleArea supplies the default rectangle from the terrain bounds.
 */
#include "app/BattleMapGround.h"

#include "app/BattleMapStyle.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace app::battle_map {

namespace {

namespace layer = engine::layer;

/// Soldiers are drawn as marks, not as ground, so the survey looks through their layers.
constexpr engine::LayerMask kSurveyMask = layer::kDefaultQueryMask.without(layer::kRagdoll)
                                              .without(layer::kSoldierHit)
                                              .without(layer::kFieldOfView)
                                              .without(layer::kSpottable)
                                              .without(layer::kMorale);
constexpr float kRayClearance = 5.0f; ///< Metres above the highest and below the lowest collider.
constexpr float kWaterProbe   = 0.05f; ///< A hit this far inside a water volume counts as water.

// Hill shading: light from the north-west, 45° up, as maps are read.
const engine::Vec3 kLight        = glm::normalize(engine::Vec3(-0.5f, 0.70710678f, 0.5f));
constexpr float    kDarkestShade = 0.35f;
constexpr float    kBrightest    = 1.3f;

// Matches a word anywhere in the name, with case: "Waterfall" has "Water" in it, "water" does not.
bool nameHas(const std::string& name, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return name.find(w) != std::string::npos; });
}
bool namedWater(const engine::Object& o) { return nameHas(o.name(), {"River", "Water"}); }
bool namedGround(const engine::Object& o) { return nameHas(o.name(), {"Terrain", "Ground"}); }

// The order of the tests decides. A terrain collider is Terrain whatever its name, water goes by
// the object's own name, and the tree tag may sit on any ancestor, so a collider named "Ground"
// under a tagged tree is Tree. What matches nothing is Structure.
GroundKind kindOf(const engine::Collider& collider) {
    if (collider.type().isA(engine::TerrainCollider::StaticType())) return GroundKind::Terrain;
    const engine::Object& own = collider.object();
    if (namedWater(own)) return GroundKind::Water;
    for (const engine::Object* o = &own; o; o = o->parentObject())
        if (o->compareTag("IsTree")) return GroundKind::Tree;
    return namedGround(own) ? GroundKind::Terrain : GroundKind::Structure;
}

struct WaterVolume {
    const engine::Collider* collider;
    engine::Vec3            min, max;
};

bool inWater(const std::vector<WaterVolume>& volumes, const engine::Vec3& point) {
    for (const WaterVolume& v : volumes) {
        // The bounding box throws out most volumes cheaply before the exact test on the collider's
        // shape.
        if (glm::any(glm::lessThan(point, v.min)) || glm::any(glm::greaterThan(point, v.max))) continue;
        if (v.collider->containsPoint(point)) return true;
    }
    return false;
}

// Gets the slope from the height difference of the two neighbours on each axis. With 2 metres per
// pixel and the east neighbour 1 m above the west one, the slope is 1 / 4 = 0.25.
float shadeOf(const GroundSurvey& s, int column, int row) {
    const MapFrame& f = s.frame;
    auto height = [&](int c, int r) {
        // Neighbours beyond the border are clamped to it, so the lookup stays inside the arrays.
        c = std::clamp(c, 0, f.width - 1);
        r = std::clamp(r, 0, f.height - 1);
        // A pixel with nothing under it takes the height of the one being shaded.
        return s.kindAt(c, r) == GroundKind::Nothing ? s.heights[size_t(row) * size_t(f.width) + size_t(column)]
                                                     : s.heights[size_t(r) * size_t(f.width) + size_t(c)];
    };
    const float east  = (height(column + 1, row) - height(column - 1, row)) / (2.0f * f.metresPerPixel);
    // Rows run southward, so the row above is the northern neighbour.
    const float north = (height(column, row - 1) - height(column, row + 1)) / (2.0f * f.metresPerPixel);
    const engine::Vec3 normal = glm::normalize(engine::Vec3(-east, 1.0f, -north));
    // Dividing by the light's height makes flat ground exactly 1, leaving its colour unchanged. A
    // slope rising 0.25 to the east faces west, towards the light, and comes to about 1.14.
    const float        lit    = std::max(0.0f, glm::dot(normal, kLight)) / kLight.y; // 1 on flat ground
    return std::clamp(lit, kDarkestShade, kBrightest);
}

Rgb baseColour(const GroundSurvey& s, GroundKind kind, float height) {
    switch (kind) {
    case GroundKind::Terrain: {
        const float span = s.highestTerrain - s.lowestTerrain;
        // Colour follows the share of the height range: with terrain from 10 to 30 m, a height of
        // 15 m gives 0.25. Nearly level terrain takes the middle colour, which avoids dividing by
        // zero.
        return mix(kLowGround, kHighGround, span > 1e-3f ? (height - s.lowestTerrain) / span : 0.5f);
    }
    case GroundKind::Tree: return kTree;
    case GroundKind::Structure: return kStructure;
    case GroundKind::Water: return kWater;
    case GroundKind::Nothing: break;
    }
    return kNothing;
}

// Rounds, and stops at 255 because shading can brighten: 220 at 1.3 would be 286 and would not fit
// a byte.
uint8_t scaled(uint8_t channel, float factor) { return uint8_t(std::clamp(float(channel) * factor + 0.5f, 0.0f, 255.0f)); }

} // namespace

MapArea battleArea(engine::World& world) {
    const auto terrains = world.findAll<engine::TerrainCollider>();
    // A world without terrain gets the default square, 1000 m from the origin each way.
    if (terrains.empty()) return MapArea{};
    // Starts inside out, so the first terrain's bounds replace both corners.
    MapArea area{engine::Vec2(std::numeric_limits<float>::max()), engine::Vec2(std::numeric_limits<float>::lowest())};
    for (const engine::TerrainCollider* t : terrains) {
        engine::Vec3 min, max;
        t->worldBounds(min, max);
        area.min = glm::min(area.min, engine::Vec2(min.x, min.z));
        area.max = glm::max(area.max, engine::Vec2(max.x, max.z));
    }
    return area;
}

GroundSurvey surveyGround(engine::World& world, const MapFrame& frame) {
    GroundSurvey s;
    s.frame = frame;
    // Every pixel starts as Nothing at height 0, and stays so wherever its ray misses.
    s.kinds.assign(size_t(frame.width) * size_t(frame.height), GroundKind::Nothing);
    s.heights.assign(s.kinds.size(), 0.0f);

    float                    top = std::numeric_limits<float>::lowest(), bottom = std::numeric_limits<float>::max();
    std::vector<WaterVolume> water;
    for (const engine::Collider* c : world.findAll<engine::Collider>()) {
        if (!c->isActiveAndEnabled()) continue;
        engine::Vec3 min, max;
        c->worldBounds(min, max);
        top    = std::max(top, max.y);
        bottom = std::min(bottom, min.y);
        // Water volumes are collected whatever their layer, so water that the rays cannot hit
        // still colours the ground beneath it.
        if (namedWater(c->object())) water.push_back({c, min, max});
    }
    // The limits still stand inside out if no enabled collider was found.
    if (top < bottom) return s; // no colliders: nothing to see
    const float start  = top + kRayClearance;
    // Covers the whole range plus the clearance at both ends: with colliders from -10 to 40 m, the
    // ray starts at 45, is 60 long and ends at -15.
    const float length = start - bottom + kRayClearance;

    std::unordered_map<const engine::Collider*, GroundKind> kinds;
    bool                                                    anyTerrain = false;
    s.lowestTerrain = std::numeric_limits<float>::max();
    s.highestTerrain = std::numeric_limits<float>::lowest();
    for (int row = 0; row < frame.height; ++row) {
        for (int column = 0; column < frame.width; ++column) {
            const engine::Vec2 at = frame.pixelCentre(column, row);
            engine::RaycastHit hit;
            if (!engine::physics::raycast({at.x, start, at.y}, {0, -1, 0}, hit, length, kSurveyMask)) continue;
            // The kind is worked out once per collider and then looked up, since many pixels hit
            // the same one and kindOf compares names and climbs the parents.
            auto [it, added] = kinds.try_emplace(hit.collider, GroundKind::Nothing);
            if (added) it->second = kindOf(*hit.collider);
            GroundKind kind = it->second;
            // A ray that reaches the bed through water is still Water. The probe lifts the point
            // off the volume's floor: under a surface at 10 m, a bed at 9.9 is tested at 9.95 and
            // counts, while one at 9.97 is tested at 10.02 and does not.
            if (kind != GroundKind::Water && !water.empty() && inWater(water, hit.point + engine::Vec3(0, kWaterProbe, 0)))
                kind = GroundKind::Water;
            const size_t i = size_t(row) * size_t(frame.width) + size_t(column);
            s.kinds[i]     = kind;
            s.heights[i]   = hit.point.y;
            // Only pixels that end up as Terrain widen the range, so roofs, trees and river beds
            // do not shift the ground colours.
            if (kind == GroundKind::Terrain) {
                anyTerrain       = true;
                s.lowestTerrain  = std::min(s.lowestTerrain, hit.point.y);
                s.highestTerrain = std::max(s.highestTerrain, hit.point.y);
            }
        }
    }
    // Without terrain pixels the two limits would keep their extreme starting values.
    if (!anyTerrain) s.lowestTerrain = s.highestTerrain = 0;
    return s;
}

// Needs kinds and heights filled for the whole frame, as surveyGround leaves them, since it
// indexes both for every pixel.
engine::render::Bitmap paintGround(const GroundSurvey& s) {
    engine::render::Bitmap image;
    image.width  = s.frame.width;
    image.height = s.frame.height;
    image.rgba.resize(size_t(image.width) * size_t(image.height) * 4);
    for (int row = 0; row < image.height; ++row) {
        for (int column = 0; column < image.width; ++column) {
            const size_t     i     = size_t(row) * size_t(image.width) + size_t(column);
            const GroundKind kind  = s.kinds[i];
            const Rgb        base  = baseColour(s, kind, s.heights[i]);
            // Water lies flat and empty pixels have no slope.
            const float shade = kind == GroundKind::Water || kind == GroundKind::Nothing ? 1.0f : shadeOf(s, column, row);
            uint8_t*    p     = &image.rgba[i * 4];
            p[0] = scaled(base.r, shade);
            p[1] = scaled(base.g, shade);
            p[2] = scaled(base.b, shade);
            p[3] = 255;
        }
    }
    return image;
}

} // namespace app::battle_map

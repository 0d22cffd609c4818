/*
 * Tells whether static scenery surely cuts a sight segment, using a uniform grid over x and z. A
 * shared cache picks the moment to build; the build snapshots each fitting collider's pose and
 * shape and files it under the cells its bounds cover. A query shortens the segment, tries the
 * recently found blockers, then walks the cells from the eye outwards. A candidate from a cell
 * passes a cheap sphere test, an exact test in the collider's own frame and last a comparison of
 * the live collider with its snapshot. Doubt at any stage gives false, which leaves the decision
 * to the line test.
 */
#include "infantry/SightOccluders.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace infantry {

namespace {

constexpr float  kCell         = 32.0f; ///< Metres along each side of a grid cell.
constexpr float  kInside       = 0.05f; ///< How far inside a collider a segment must pass, and the eye stay out, metres.
constexpr double kRebuildAfter = 5.0;   ///< Least game seconds between two builds after static scenery changed.
constexpr float  kHuge         = std::numeric_limits<float>::infinity();

float dot(const engine::Vec3& a, const engine::Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

engine::Vec3 axisOf(engine::CapsuleAxis axis) {
    switch (axis) {
    case engine::CapsuleAxis::X: return {1, 0, 0};
    case engine::CapsuleAxis::Y: return {0, 1, 0};
    case engine::CapsuleAxis::Z: return {0, 0, 1};
    }
    return {0, 1, 0};
}

/// Squared distance from `p` to the segment from `a` to `b`.
float sqrDistanceToSegment(const engine::Vec3& p, const engine::Vec3& a, const engine::Vec3& b) {
    const engine::Vec3 ab   = b - a;
    const float        len2 = dot(ab, ab);
    // A segment of zero length has no direction to project on, so the distance is then taken to
    // `a`.
    const float        t    = len2 > 0 ? std::clamp(dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const engine::Vec3 d    = a + ab * t - p;
    return dot(d, d);
}

/// Squared distance between the segments p1–q1 and p2–q2 (closest points by clamped parameters).
float sqrDistanceBetweenSegments(const engine::Vec3& p1, const engine::Vec3& q1, const engine::Vec3& p2, const engine::Vec3& q2) {
    const engine::Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float        a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
    float              s = 0, t = 0;
    // Segments shrunk to points are handled apart, since a or e would be a zero divisor below.
    if (a <= 0 && e <= 0) return dot(r, r);
    if (a <= 0) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = dot(d1, r);
        if (e <= 0) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b     = dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments give denom 0; any s will do as a start, because t is then fitted
            // to it.
            s                 = denom > 0 ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t                 = (b * s + f) / e;
            // Once t is forced to an end of the second segment, the old s is no longer the
            // closest, so it is worked out again for that end.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const engine::Vec3 gap = p1 + d1 * s - (p2 + d2 * t);
    return dot(gap, gap);
}

/// The segment a–b (relative to the box centre) passes through the box of half sizes `half`.
bool segmentEntersBox(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& half) {
    // The fractions of the segment that lie between all pairs of faces handled so far. From (-5,
    // 0, 0) to (5, 0, 0) with half sizes of 1, x narrows them to 0.4..0.6, y and z change nothing,
    // and the segment enters.
    float enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        const float d = b[i] - a[i];
        // A segment parallel to a pair of faces cannot be divided by d; it either lies strictly
        // between them all along or misses the box.
        if (d == 0) {
            if (std::abs(a[i]) >= half[i]) return false;
            continue;
        }
        float t0 = (-half[i] - a[i]) / d, t1 = (half[i] - a[i]) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // Equality is a miss too, so merely touching an edge or corner does not count as entering.
        if (enter >= leave) return false;
    }
    return true;
}

bool outsideBox(const engine::Vec3& p, const engine::Vec3& half) {
    return std::abs(p.x) > half.x || std::abs(p.y) > half.y || std::abs(p.z) > half.z;
}

// The shapes `crosses` has an exact test for; the build leaves other kinds out and the line test
// deals with them.
bool solidShape(engine::ShapeKind kind) {
    return kind == engine::ShapeKind::Box || kind == engine::ShapeKind::Sphere || kind == engine::ShapeKind::Capsule;
}

/// How far from its object's position a collider of `target` reaches at most, metres, whatever
/// its rotation.
float reachOf(const engine::Object& target) {
    // An estimate that is too large only shortens the tested segment and sends more cases to the
    // line test; one that is too small could let scenery behind the target's near surface count as
    // a blocker.
    float reach = 0;
    for (const auto& component : target.components()) {
        const auto* c = dynamic_cast<const engine::Collider*>(component.get());
        if (!c) continue;
        const engine::ShapeDesc s = c->shape();
        float                   extent;
        switch (s.kind) {
        case engine::ShapeKind::Sphere: extent = s.radius; break;
        case engine::ShapeKind::Capsule: extent = std::max(s.radius, 0.5f * s.height); break;
        case engine::ShapeKind::Box: extent = std::sqrt(dot(s.halfExtents, s.halfExtents)); break;
        default: {
            engine::Vec3 lo, hi;
            engine::shape::localBounds(s, lo, hi);
            // Neither lo nor hi need be the farthest corner, so the box's diagonal is added: no
            // point of the box is farther than that from either one.
            extent = std::sqrt(std::max(dot(lo, lo), dot(hi, hi))) + std::sqrt(dot(hi - lo, hi - lo));
        }
        }
        // Adding the centre's offset to the extent covers every rotation. A sphere of radius 0.5
        // centred 1 m from the object reaches 1.5 m.
        reach = std::max(reach, std::sqrt(dot(s.center, s.center)) + extent);
    }
    return reach;
}

} // namespace

void SightOccluders::build(const engine::World& world, engine::LayerMask layers) {
    // Must be set before the loop, as `unchanged` reads it.
    mLayers = layers;
    mOccluders.clear();
    engine::Vec2 lo(kHuge), hi(-kHuge);
    std::vector<engine::Vec4> footprints; // min x, min z, max x, max z of each occluder
    std::vector<CellEntry>    spheres;
    for (engine::Collider* c : world.findAll<engine::Collider>()) {
        Occluder o{c->ref<engine::Collider>(), c->transform().position(), c->transform().rotation(), c->shape()};
        // The snapshot was taken just now, so its pose and shape match, and `unchanged` serves
        // here as the filter for enabled, static, non-trigger colliders on the layers.
        if (!solidShape(o.shape.kind) || !unchanged(o)) continue;
        engine::Vec3 min, max;
        c->worldBounds(min, max);
        footprints.emplace_back(min.x, min.z, max.x, max.z);
        // The sphere encloses the world bounds: a quarter of the squared diagonal is the square of
        // half of it. The index is read before the push below, so footprints, spheres and
        // mOccluders stay in step.
        spheres.push_back({(min + max) * 0.5f, 0.25f * dot(max - min, max - min), std::uint32_t(mOccluders.size())});
        lo = engine::Vec2(std::min(lo.x, min.x), std::min(lo.y, min.z));
        hi = engine::Vec2(std::max(hi.x, max.x), std::max(hi.y, max.z));
        mOccluders.push_back(std::move(o));
    }
    mColumns = mRows = 0;
    mCellStart.assign(1, 0);
    mCellEntries.clear();
    if (mOccluders.empty()) return;
    mOrigin  = lo;
    // At least one column, even for bounds without width. Bounds 70 m wide give 3 columns.
    mColumns = std::max(1, int(std::ceil((hi.x - lo.x) / kCell)));
    mRows    = std::max(1, int(std::ceil((hi.y - lo.y) / kCell)));
    const auto cellRange = [&](const engine::Vec4& f, int& x0, int& z0, int& x1, int& z1) {
        // Clamping matters at the far edge: with a width of exactly 64 m there are 2 columns, yet
        // the edge itself computes to column 2 and must go into column 1.
        x0 = std::clamp(int((f.x - mOrigin.x) / kCell), 0, mColumns - 1);
        z0 = std::clamp(int((f.y - mOrigin.y) / kCell), 0, mRows - 1);
        x1 = std::clamp(int((f.z - mOrigin.x) / kCell), 0, mColumns - 1);
        z1 = std::clamp(int((f.w - mOrigin.y) / kCell), 0, mRows - 1);
    };
    // Two passes over the footprints: count per cell, then fill each cell's run in build order.
    mCellStart.assign(size_t(mColumns) * size_t(mRows) + 1, 0);
    int x0, z0, x1, z1;
    for (const engine::Vec4& f : footprints) {
        cellRange(f, x0, z0, x1, z1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) ++mCellStart[size_t(z) * size_t(mColumns) + size_t(x) + 1];
    }
    // Each count was stored one place after its cell, so the running sum turns counts into starts:
    // cells holding 2, 0 and 3 entries give 0, 2, 2, 5.
    for (size_t i = 1; i < mCellStart.size(); ++i) mCellStart[i] += mCellStart[i - 1];
    mCellEntries.resize(mCellStart.back());
    // The next free slot of each cell; a copy, because mCellStart must keep the starts for the
    // queries.
    std::vector<std::uint32_t> fill(mCellStart.begin(), mCellStart.end() - 1);
    for (size_t i = 0; i < footprints.size(); ++i) {
        cellRange(footprints[i], x0, z0, x1, z1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) mCellEntries[fill[size_t(z) * size_t(mColumns) + size_t(x)]++] = spheres[i];
    }
}

bool SightOccluders::unchanged(const Occluder& o) const {
    const engine::Collider* c = o.collider.get();
    if (!c || !c->isActiveAndEnabled() || c->isTrigger || c->physicsId() < 0 || c->attachedRigidbody()) return false;
    const engine::Object& object = c->object();
    // The comparison is exact: an occluder that has moved at all stops blocking until the next
    // build records its new pose.
    return object.isStatic() && mLayers.contains(object.layer()) && object.transform().position() == o.position &&
           object.transform().rotation() == o.rotation && c->shape() == o.shape;
}

bool SightOccluders::crosses(const Occluder& o, const engine::Vec3& eye, const engine::Vec3& end) {
    // Into the collider's frame, relative to the shape's centre.
    const engine::Quat toLocal = engine::Quat(o.rotation.w, -o.rotation.x, -o.rotation.y, -o.rotation.z);
    // The conjugate undoes a unit rotation, so the shape can be tested unrotated and centred on
    // the origin.
    const engine::Vec3 a       = toLocal * (eye - o.position) - o.shape.center;
    const engine::Vec3 b       = toLocal * (end - o.position) - o.shape.center;
    switch (o.shape.kind) {
    case engine::ShapeKind::Box: {
        const engine::Vec3 half = o.shape.halfExtents;
        // The segment must enter a box shrunk by kInside while the eye stays out of one grown by
        // it: for a half size of 0.5 m, 0.45 and 0.55. A box too thin to leave a core never
        // blocks.
        const engine::Vec3 core = half - engine::Vec3(kInside);
        return core.x > 0 && core.y > 0 && core.z > 0 && outsideBox(a, half + engine::Vec3(kInside)) && segmentEntersBox(a, b, core);
    }
    case engine::ShapeKind::Sphere: {
        const float core = o.shape.radius - kInside, shell = o.shape.radius + kInside;
        return core > 0 && dot(a, a) > shell * shell && sqrDistanceToSegment(engine::Vec3(0.0f), a, b) < core * core;
    }
    case engine::ShapeKind::Capsule: {
        const float        core = o.shape.radius - kInside, shell = o.shape.radius + kInside;
        // The capsule is all points within its radius of the segment from -tip to tip. Height 2
        // and radius 0.5 put the tips 0.5 m from the centre; a height of no more than two radii
        // leaves a sphere.
        const engine::Vec3 tip  = axisOf(o.shape.axis) * std::max(0.0f, 0.5f * o.shape.height - o.shape.radius);
        return core > 0 && sqrDistanceToSegment(a, -tip, tip) > shell * shell &&
               sqrDistanceBetweenSegments(a, b, -tip, tip) < core * core;
    }
    default: return false;
    }
}

bool SightOccluders::blockedBy(std::uint32_t index, const engine::Vec3& eye, const engine::Vec3& end,
                               const engine::Object& target) const {
    const Occluder& o = mOccluders[index];
    // The order matters: `unchanged` turns down a collider that is gone before the last test
    // dereferences it. The target's own collider is no obstacle to seeing the target.
    return crosses(o, eye, end) && unchanged(o) && &o.collider.get()->object() != &target;
}

bool SightOccluders::blocks(const engine::Vec3& eye, const engine::Object& target, Recent* recent) const {
    if (mOccluders.empty()) return false;
    const engine::Vec3 to     = target.transform().position();
    const float        length = std::sqrt(dot(to - eye, to - eye));
    // Stop short of every point the target's own colliders could be hit at.
    const float        usable = length - reachOf(target) - kInside;
    // Also catches an eye at the target's position, so the division by length below never meets
    // zero. At 40 m with a reach of 1 m, 38.95 m remain to be tested.
    if (!(usable > 0)) return false;
    const engine::Vec3 end = eye + (to - eye) * (usable / length);
    const auto         found = [recent](std::uint32_t index) {
        if (!recent) return true;
        auto& list = recent->occluders;
        auto  at   = std::find(list.begin(), list.end(), index);
        // Moves a known index to the front, or brings the last slot there to be overwritten. From
        // 7, 3, 9, none, finding 9 gives 9, 7, 3, none; finding 5 instead gives 5, 7, 3, 9.
        std::rotate(list.begin(), at == list.end() ? list.end() - 1 : at, at == list.end() ? list.end() : at + 1);
        list.front() = index;
        return true;
    };
    if (recent)
        for (std::uint32_t index : recent->occluders)
            if (index != Recent::kNone && index < mOccluders.size() && blockedBy(index, eye, end, target)) return found(index);

    // The cells under the segment, from the eye on: the nearest occluders first.
    float x0 = (eye.x - mOrigin.x) / kCell, z0 = (eye.z - mOrigin.y) / kCell;
    float x1 = (end.x - mOrigin.x) / kCell, z1 = (end.z - mOrigin.y) / kCell;
    const float dx = x1 - x0, dz = z1 - z0;
    float       enter = 0, leave = 1; // clip to the grid's rectangle
    const auto  clip = [&](float p, float d, float size) {
        if (d == 0) return p >= 0 && p <= size;
        float t0 = (0 - p) / d, t1 = (size - p) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        return enter <= leave;
    };
    // Every occluder's footprint lies within the grid, so a segment that misses the rectangle
    // meets none.
    if (!clip(x0, dx, float(mColumns)) || !clip(z0, dz, float(mRows))) return false;
    const float sx = x0 + dx * enter, sz = z0 + dz * enter;
    int         cx = std::clamp(int(std::floor(sx)), 0, mColumns - 1), cz = std::clamp(int(std::floor(sz)), 0, mRows - 1);
    const int   ex = std::clamp(int(std::floor(x0 + dx * leave)), 0, mColumns - 1);
    const int   ez = std::clamp(int(std::floor(z0 + dz * leave)), 0, mRows - 1);
    const int   stepX = dx > 0 ? 1 : -1, stepZ = dz > 0 ? 1 : -1;
    // The fraction of the segment at which it crosses the next x border; an axis without movement
    // gets infinity and is never stepped. Starting at 0.5 cells with dx of 2, the borders come at
    // 0.25 and then 0.75.
    float       nextX = dx != 0 ? (float(cx + (dx > 0)) - x0) / dx : kHuge;
    float       nextZ = dz != 0 ? (float(cz + (dz > 0)) - z0) / dz : kHuge;
    const float deltaX = dx != 0 ? 1.0f / std::abs(dx) : kHuge, deltaZ = dz != 0 ? 1.0f / std::abs(dz) : kHuge;
    // A straight walk needs fewer steps than this; the bound ends one that rounding has led past
    // the end cell.
    for (int steps = mColumns + mRows + 2; steps > 0; --steps) {
        const size_t cell = size_t(cz) * size_t(mColumns) + size_t(cx);
        for (std::uint32_t i = mCellStart[cell]; i < mCellStart[cell + 1]; ++i) {
            const CellEntry& e = mCellEntries[i];
            if (sqrDistanceToSegment(e.centre, eye, end) >= e.sqrRadius) continue;
            if (blockedBy(e.occluder, eye, end, target)) return found(e.occluder);
        }
        if (cx == ex && cz == ez) break;
        if (nextX < nextZ) {
            cx += stepX;
            nextX += deltaX;
        } else {
            cz += stepZ;
            nextZ += deltaZ;
        }
        if (cx < 0 || cz < 0 || cx >= mColumns || cz >= mRows) break;
    }
    return false;
}

const SightOccluders& sightOccludersFor(engine::Component& manager, engine::LayerMask layers) {
    struct Cache {
        engine::Ref<engine::Component> manager;
        engine::LayerMask              layers;
        std::uint64_t                  staticChanges = 0;
        double                         builtAt       = 0;
        SightOccluders                 occluders;
    };
    static Cache cache;
    const engine::World& world      = manager.world();
    const double         now        = world.time().time;
    const std::uint64_t  changes    = engine::Transform::staticChanges();
    // The first call lands here too, as the empty cache holds no manager.
    const bool           otherBattle = cache.manager.get() != &manager || !(cache.layers == layers);
    // In the meantime `unchanged` turns down moved occluders, and new scenery is left to the line
    // test. After a build at 100 s and a change at 102 s, the first call from 105 s on builds
    // again.
    const bool           stale       = changes != cache.staticChanges && now - cache.builtAt >= kRebuildAfter;
    if (otherBattle || stale) {
        cache.manager       = manager.ref<engine::Component>();
        cache.layers        = layers;
        cache.staticChanges = changes;
        cache.builtAt       = now;
        cache.occluders.build(world, layers);
    }
    // One grid serves all callers, so a later call may replace its contents; indices kept in a
    // Recent belong to the grid they were found in.
    return cache.occluders;
}

} // namespace infantry

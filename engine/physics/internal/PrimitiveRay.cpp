/*
 * Intersects rays and spheres with boxes, spheres and capsules in closed form, in the shape's own
 * frame with its centre at the origin. raycastPrimitive picks a helper by kind, and each helper
 * reports only entry from outside: a ray starting in or on the shape misses. Directions must be
 * unit vectors, or the distances come out wrong. Other kinds also return false, which looks like a
 * miss, so isPrimitive tells the two apart. Distance and normal mean something only when the
 * result is true.
 */
#include "engine/physics/internal/PrimitiveRay.h"

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

/// Nearest t ≥ 0 at which the ray enters a sphere of radius r at `c`; false when it misses.
bool enterSphere(const Vec3& o, const Vec3& d, const Vec3& c, float r, float& t) {
    // Solves the quadratic with its leading term taken as 1, which holds only for a unit d. From
    // (-5, 0, 0) along +X at a unit sphere about the origin, b = -5, q = 24 and disc = 1, so t =
    // 4.
    Vec3  m    = o - c;
    float b    = glm::dot(m, d);
    float q    = glm::dot(m, m) - r * r;
    float disc = b * b - q;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

bool box(const ShapeDesc& s, const Vec3& o, const Vec3& d, float maxDistance, float& distance, Vec3& normal) {
    const Vec3& h = s.halfExtents;
    if (glm::all(glm::lessThanEqual(glm::abs(o), h))) return false;
    // Narrows one interval by the three slabs. With half extents 1, a ray from (-3, 0, 0) along +X
    // enters X at 2 and leaves at 4, giving distance 2 and normal -X; a maxDistance below 2
    // empties the interval.
    float tNear = 0, tFar = maxDistance;
    int   axis  = -1;
    for (int k = 0; k < 3; ++k) {
        // A ray parallel to a slab would divide by zero; it misses if it starts outside the slab,
        // else the slab sets no limit.
        if (d[k] == 0) {
            if (std::abs(o[k]) > h[k]) return false;
            continue;
        }
        float inv = 1.0f / d[k];
        float a = (-h[k] - o[k]) * inv, b = (h[k] - o[k]) * inv;
        if (a > b) std::swap(a, b);
        if (a > tNear) tNear = a, axis = k;
        tFar = std::min(tFar, b);
        if (tNear > tFar) return false;
    }
    // Without an entered face, axis is still -1 and must not index the normal.
    if (axis < 0) return false;
    distance     = tNear;
    normal       = Vec3(0.0f);
    normal[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    return true;
}

bool sphere(const ShapeDesc& s, const Vec3& o, const Vec3& d, float maxDistance, float& distance, Vec3& normal) {
    if (glm::dot(o, o) <= s.radius * s.radius) return false;
    float t;
    if (!enterSphere(o, d, Vec3(0.0f), s.radius, t) || t > maxDistance) return false;
    distance = t;
    normal   = (o + d * t) / s.radius;
    return true;
}

/// Half the length of a capsule's axis segment, between the centres of its caps.
float capsuleHalf(const ShapeDesc& s) { return std::max(0.0f, s.height * 0.5f - s.radius); }

bool capsule(const ShapeDesc& s, const Vec3& o, const Vec3& d, float maxDistance, float& distance, Vec3& normal) {
    const int   a    = int(s.axis);
    const float r    = s.radius;
    const float half = capsuleHalf(s);
    Vec3        onAxis(0.0f);
    onAxis[a] = std::clamp(o[a], -half, half);
    if (glm::distance(o, onAxis) <= r) return false;

    float best = math::kInfinity;
    // The straight part: the infinite cylinder about the axis, kept within the caps.
    Vec3  oc = o, dc = d;
    oc[a] = 0, dc[a] = 0;
    float qa = glm::dot(dc, dc), qb = glm::dot(oc, dc), qc = glm::dot(oc, oc) - r * r;
    // At zero the ray runs along the axis and can only enter through a cap.
    if (qa > 0) {
        float disc = qb * qb - qa * qc;
        if (disc >= 0) {
            float t = (-qb - std::sqrt(disc)) / qa;
            if (t >= 0 && std::abs(o[a] + d[a] * t) <= half) {
                best      = t;
                normal    = (oc + dc * t) / r;
            }
        }
    }
    // Whole spheres will do for the caps: from outside, the earliest entry into any part is the
    // entry into the capsule.
    for (float end : {-half, half}) {
        Vec3 c(0.0f);
        c[a] = end;
        float t;
        if (enterSphere(o, d, c, r, t) && t < best) {
            best   = t;
            normal = (o + d * t - c) / r;
        }
    }
    if (best > maxDistance) return false;
    distance = best;
    return true;
}

} // namespace

bool isPrimitive(const ShapeDesc& s) {
    return s.kind == ShapeKind::Box || s.kind == ShapeKind::Sphere || s.kind == ShapeKind::Capsule;
}

bool raycastPrimitive(const ShapeDesc& s, const Vec3& origin, const Vec3& dir, float maxDistance, float& distance,
                      Vec3& normal) {
    switch (s.kind) {
    case ShapeKind::Box: return box(s, origin, dir, maxDistance, distance, normal);
    case ShapeKind::Sphere: return sphere(s, origin, dir, maxDistance, distance, normal);
    case ShapeKind::Capsule: return capsule(s, origin, dir, maxDistance, distance, normal);
    default: return false;
    }
}

bool sphereTouchesPrimitive(const ShapeDesc& s, const Vec3& centre, float radius) {
    Vec3 nearest(0.0f); // The shape's point nearest the sphere's centre.
    float reach = radius;
    switch (s.kind) {
    case ShapeKind::Box: nearest = glm::clamp(centre, -s.halfExtents, s.halfExtents); break;
    case ShapeKind::Sphere: reach += s.radius; break;
    case ShapeKind::Capsule: {
        const float half     = capsuleHalf(s);
        nearest[int(s.axis)] = std::clamp(centre[int(s.axis)], -half, half);
        reach += s.radius;
        break;
    }
    default: return false;
    }
    const Vec3 d = centre - nearest;
    // Touching counts, and so does a centre inside the shape, unlike in the ray tests.
    return glm::dot(d, d) <= reach * reach;
}

} // namespace engine::physics_detail

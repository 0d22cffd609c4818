#include "engine/physics/internal/TerrainRay.h"

#include "engine/core/Math.h"
#include "engine/physics/Heightfield.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

constexpr float kDetEpsilon  = 1e-12f; ///< Below this a face is edge-on to the ray or faces away.
constexpr float kCellSlack   = 1e-4f;  ///< Metres of overlap allowed between a hit and its cell's span.

/// Ray against triangle (a, b, c), front side only (where (b − a) × (c − a) faces the ray).
bool hitFace(const Vec3& o, const Vec3& d, const Vec3& a, const Vec3& b, const Vec3& c, float& t) {
    Vec3  e1 = b - a, e2 = c - a;
    Vec3  p   = glm::cross(d, e2);
    float det = glm::dot(e1, p);
    if (det <= kDetEpsilon) return false;
    float inv = 1.0f / det;
    Vec3  s   = o - a;
    float u   = glm::dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) return false;
    Vec3  q = glm::cross(s, e1);
    float v = glm::dot(d, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return false;
    t = glm::dot(e2, q) * inv;
    return true;
}

/// Clips the ray to an axis-aligned box; false when it misses.
bool clip(const Vec3& o, const Vec3& d, const Vec3& lo, const Vec3& hi, float& t0, float& t1) {
    for (int k = 0; k < 3; ++k) {
        if (d[k] == 0.0f) {
            if (o[k] < lo[k] || o[k] > hi[k]) return false;
            continue;
        }
        float inv = 1.0f / d[k];
        float a = (lo[k] - o[k]) * inv, b = (hi[k] - o[k]) * inv;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

/// When the ray (`origin`, `dir` along one axis) reaches the side of cells `first` .. `last`
/// (each `cell` long) that it heads for; never for a ray that does not move along the axis.
float sideTime(int first, int last, float cell, float origin, float dir) {
    if (dir > 0) return (float(last + 1) * cell - origin) / dir;
    if (dir < 0) return (float(first) * cell - origin) / dir;
    return math::kInfinity;
}

} // namespace

bool raycastHeightfield(const Heightfield& h, const Vec3& scale, const Vec3& o, const Vec3& d, float maxDistance,
                        float& distance, Vec3& normal) {
    const float cx = h.cellSize().x * scale.x, cz = h.cellSize().y * scale.z, sy = scale.y;
    const int   lastX = h.columns() - 2, lastZ = h.rows() - 2;
    float       tEnter = 0, tExit = maxDistance;
    Vec3        lo(0.0f, h.minHeight() * sy, 0.0f), hi(h.size().x * scale.x, h.maxHeight() * sy, h.size().y * scale.z);
    if (!clip(o, d, lo, hi, tEnter, tExit)) return false;

    Vec3 start = o + d * tEnter;
    int  i     = std::clamp(int(std::floor(start.x / cx)), 0, lastX);
    int  j     = std::clamp(int(std::floor(start.z / cz)), 0, lastZ);
    int  stepI = d.x > 0 ? 1 : -1, stepJ = d.z > 0 ? 1 : -1;
    float nextX  = sideTime(i, i, cx, o.x, d.x);
    float nextZ  = sideTime(j, j, cz, o.z, d.z);
    float deltaX = d.x != 0 ? cx / std::abs(d.x) : math::kInfinity;
    float deltaZ = d.z != 0 ? cz / std::abs(d.z) : math::kInfinity;

    constexpr int kBlock       = Heightfield::kBlockCells;
    const int     blocksX      = lastX / kBlock + 1;
    int           checkedBlock = -1; // the block last found not to be passed over
    for (float t = tEnter; t <= tExit;) {
        // On entering a block, a ray that stays above its highest sample all the way across
        // passes the block in one step: none of its cells could be hit.
        const int bx = i / kBlock, bz = j / kBlock, block = bz * blocksX + bx;
        if (sy > 0 && block != checkedBlock) {
            const int   i0 = bx * kBlock, i1 = std::min(i0 + kBlock - 1, lastX);
            const int   j0 = bz * kBlock, j1 = std::min(j0 + kBlock - 1, lastZ);
            const float leaveX = sideTime(i0, i1, cx, o.x, d.x);
            const float leaveZ = sideTime(j0, j1, cz, o.z, d.z);
            const float leave  = std::min({leaveX, leaveZ, tExit});
            if (std::min(o.y + d.y * t, o.y + d.y * leave) <= h.blockMax(bx, bz) * sy) {
                checkedBlock = block;
            } else {
                if (leave >= tExit) break;
                t = leave;
                // Into the neighbouring block across the side the ray leaves by.
                if (leaveX < leaveZ) {
                    i = d.x > 0 ? i1 + 1 : i0 - 1;
                    j = std::clamp(int(std::floor((o.z + d.z * t) / cz)), j0, j1);
                } else {
                    j = d.z > 0 ? j1 + 1 : j0 - 1;
                    i = std::clamp(int(std::floor((o.x + d.x * t) / cx)), i0, i1);
                }
                if (i < 0 || i > lastX || j < 0 || j > lastZ) break;
                nextX = sideTime(i, i, cx, o.x, d.x);
                nextZ = sideTime(j, j, cz, o.z, d.z);
                continue;
            }
        }
        float cellEnd = std::min({nextX, nextZ, tExit});
        float h00 = h.sample(i, j) * sy, h10 = h.sample(i + 1, j) * sy, h01 = h.sample(i, j + 1) * sy,
              h11 = h.sample(i + 1, j + 1) * sy;
        float rayLow = std::min(o.y + d.y * t, o.y + d.y * cellEnd);
        if (rayLow <= std::max({h00, h10, h01, h11})) {
            float x0 = float(i) * cx, x1 = x0 + cx, z0 = float(j) * cz, z1 = z0 + cz;
            Vec3  v00(x0, h00, z0), v10(x1, h10, z0), v01(x0, h01, z1), v11(x1, h11, z1);
            float best = math::kInfinity, ta, tb;
            Vec3  e1, e2;
            if (hitFace(o, d, v00, v01, v10, ta) && ta < best) best = ta, e1 = v01 - v00, e2 = v10 - v00;
            if (hitFace(o, d, v10, v01, v11, tb) && tb < best) best = tb, e1 = v01 - v10, e2 = v11 - v10;
            if (best >= t - kCellSlack && best <= cellEnd + kCellSlack && best >= 0 && best <= maxDistance) {
                distance = std::max(best, 0.0f);
                normal   = glm::normalize(glm::cross(e1, e2));
                return true;
            }
        }
        if (nextX < nextZ) {
            i += stepI;
            t = nextX;
            nextX += deltaX;
        } else {
            j += stepJ;
            t = nextZ;
            nextZ += deltaZ;
        }
        if (i < 0 || i > lastX || j < 0 || j > lastZ) break;
    }
    return false;
}

} // namespace engine::physics_detail

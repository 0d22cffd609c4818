#pragma once
// A battle-sized map for navigation benchmarks: 1.8 km square of gently rolling terrain on a
// 2 m grid with a few hundred boxes standing in for buildings and hedges, laid out from a
// fixed seed so every run bakes the same geometry.

#include "engine/nav/NavBuildInput.h"

#include <cmath>
#include <cstdint>

namespace navbench {

using engine::Vec3;

inline constexpr float kMapSize      = 1800.0f; ///< Metres on each side.
inline constexpr float kTerrainStep  = 2.0f;    ///< Metres between terrain samples.
inline constexpr int   kBuildings    = 200;
inline constexpr int   kHedges       = 200;

/// Height of the rolling terrain, metres: long low swells of a few metres.
inline float terrainHeight(float x, float z) {
    return 6.0f * std::sin(x * 0.004f) * std::cos(z * 0.005f) + 2.5f * std::sin(x * 0.013f + z * 0.011f);
}

/// Small deterministic generator for the layout.
class Layout {
public:
    float next(float lo, float hi) {
        mState = mState * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * float(mState >> 40) / float(1ull << 24);
    }

private:
    uint64_t mState = 0x5eed;
};

inline void addBox(engine::nav::NavBuildInput& in, const Vec3& center, const Vec3& half, float yawDegrees) {
    const float       c = std::cos(yawDegrees * 0.0174533f), s = std::sin(yawDegrees * 0.0174533f);
    std::vector<Vec3> v;
    for (int i = 0; i < 8; ++i) {
        const Vec3 local(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        v.push_back(center + Vec3(local.x * c + local.z * s, local.y, -local.x * s + local.z * c));
    }
    in.append(v, {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3});
}

inline engine::nav::NavBuildInput battleMap() {
    engine::nav::NavBuildInput in;
    const int                  samples = int(kMapSize / kTerrainStep) + 1;
    in.vertices.reserve(size_t(samples) * size_t(samples));
    for (int r = 0; r < samples; ++r)
        for (int c = 0; c < samples; ++c) {
            const float x = float(c) * kTerrainStep, z = float(r) * kTerrainStep;
            in.vertices.push_back({x, terrainHeight(x, z), z});
        }
    in.triangles.reserve(size_t(samples - 1) * size_t(samples - 1) * 6);
    for (int r = 0; r + 1 < samples; ++r)
        for (int c = 0; c + 1 < samples; ++c) {
            const int i = r * samples + c;
            in.triangles.insert(in.triangles.end(), {i, i + samples, i + samples + 1, i, i + samples + 1, i + 1});
        }
    Layout layout;
    for (int b = 0; b < kBuildings; ++b) {
        const float x = layout.next(50, kMapSize - 50), z = layout.next(50, kMapSize - 50);
        const Vec3  half(layout.next(4, 9), layout.next(3, 6), layout.next(4, 9));
        addBox(in, {x, terrainHeight(x, z) + half.y - 1.0f, z}, half, layout.next(0, 90));
    }
    for (int h = 0; h < kHedges; ++h) {
        const float x = layout.next(50, kMapSize - 50), z = layout.next(50, kMapSize - 50);
        const Vec3  half(layout.next(15, 40), 1.25f, 0.6f);
        addBox(in, {x, terrainHeight(x, z) + 0.5f, z}, half, layout.next(0, 180));
    }
    return in;
}

} // namespace navbench

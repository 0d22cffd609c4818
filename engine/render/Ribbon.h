#pragma once
// Camera-facing geometry for effects: strips for trails and lines, squares for particles.

#include "engine/core/Types.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine::render {

/// A world-space vertex of an effect.
struct EffectVertex {
    Vec3     position;
    Vec2     uv;
    uint32_t rgba; ///< R in the lowest byte.
};

struct EffectMesh {
    std::vector<EffectVertex> vertices;
    std::vector<uint32_t>     indices;
    void clear() { vertices.clear(), indices.clear(); }
};

/// A linear colour 0..1 as bytes, R in the lowest byte.
uint32_t packColor(const Color& c);

/// Appends a strip through `points` that faces `eye`, `widths[i]` world units wide and coloured
/// `colors[i]` at each point; u runs 0..1 along the strip. Needs two points or more.
void appendRibbon(EffectMesh& out, std::span<const Vec3> points, std::span<const float> widths,
                  std::span<const Color> colors, const Vec3& eye);

/// Appends a square of side `size` centred on `center`, spanned by the camera's `right` and `up`.
void appendBillboard(EffectMesh& out, const Vec3& center, float size, uint32_t rgba, const Vec3& right, const Vec3& up);

} // namespace engine::render

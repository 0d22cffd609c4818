/*
 * Turns points, widths and colours into triangles appended to an EffectMesh, so many ribbons and
 * billboards can share one vertex and index list. Each append reads the current vertex count first
 * and offsets its indices by it, which leaves earlier geometry intact. Colours are stored per
 * vertex as packed bytes.
 */
#include "engine/render/Ribbon.h"

#include "engine/core/Math.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine::render {

uint32_t packColor(const Color& c) {
    // Clamping comes first because an out-of-range value would spill into the neighbouring
    // channels after the shift. Opaque red packs to 0xFF0000FF, and 0.5 rounds to 128.
    auto byte = [](float v) { return uint32_t(std::lround(math::clamp01(v) * 255.0f)); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

void appendRibbon(EffectMesh& out, std::span<const Vec3> points, std::span<const float> widths,
                  std::span<const Color> colors, const Vec3& eye) {
    const size_t n = points.size();
    if (n < 2) return;
    float length = 0.0f;
    for (size_t i = 1; i < n; ++i) length += glm::distance(points[i - 1], points[i]);

    const auto first    = uint32_t(out.vertices.size());
    float      along    = 0.0f;
    Vec3       lastSide = axis::kUp;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) along += glm::distance(points[i - 1], points[i]);
        // Inner points take the direction between both neighbours, so the strip bends evenly at a
        // corner; the two ends use their single segment. Of three points, the middle one uses
        // points[2] - points[0].
        const Vec3 tangent = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        Vec3       side    = glm::cross(tangent, eye - points[i]);
        // Seen end-on the strip has no width direction; keep the previous one.
        side = glm::length(side) > math::kEpsilon ? glm::normalize(side) : lastSide;
        lastSide = side;
        const Vec3     half = side * (widths[i] * 0.5f);
        const float    u    = length > 0.0f ? along / length : 0.0f;
        const uint32_t rgba = packColor(colors[i]);
        out.vertices.push_back({points[i] - half, {u, 0.0f}, rgba});
        out.vertices.push_back({points[i] + half, {u, 1.0f}, rgba});
    }
    // Each pair of neighbouring points forms a quad of two triangles; with first = 0 the first
    // quad is 0, 2, 1 and 1, 2, 3.
    for (uint32_t i = 0; i + 1 < uint32_t(n); ++i) {
        const uint32_t a = first + 2 * i;
        out.indices.insert(out.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
}

void appendBillboard(EffectMesh& out, const Vec3& center, float size, uint32_t rgba, const Vec3& right, const Vec3& up) {
    const auto first = uint32_t(out.vertices.size());
    const Vec3 r = right * (size * 0.5f), u = up * (size * 0.5f);
    out.vertices.push_back({center - r - u, {0, 0}, rgba});
    out.vertices.push_back({center + r - u, {1, 0}, rgba});
    out.vertices.push_back({center + r + u, {1, 1}, rgba});
    out.vertices.push_back({center - r + u, {0, 1}, rgba});
    out.indices.insert(out.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

} // namespace engine::render

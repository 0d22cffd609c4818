/*
 * Builds height grids from pictures, reads heights between their samples and turns them into a
 * mesh with normals. Grids are stored row by row along Z, and both sampling and meshing need at
 * least two samples on each side, since they work on the cells between samples.
 */
#include "engine/render/Terrain.h"

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/MeshGrid.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine::render {

float Heightmap::sample(float u, float v) const {
    const float x  = math::clamp01(u) * float(columns - 1);
    const float z  = math::clamp01(v) * float(rows - 1);
    // The base sample stops one short of the last, so the far edge interpolates within the final
    // cell instead of reading past it. With 5 columns, u = 1 gives x = 4, x0 = 3 and fx = 1.
    const int   x0 = std::min(int(x), columns - 2), z0 = std::min(int(z), rows - 2);
    const float fx = x - float(x0), fz = z - float(z0);
    const float near = math::lerp(at(x0, z0), at(x0 + 1, z0), fx);
    const float far  = math::lerp(at(x0, z0 + 1), at(x0 + 1, z0 + 1), fx);
    return math::lerp(near, far, fz);
}

Heightmap Heightmap::fromBitmap(const Bitmap& image) {
    Heightmap h;
    h.columns = image.width;
    h.rows    = image.height;
    h.heights.resize(size_t(image.width) * size_t(image.height));
    // Rows are flipped: in a picture 4 pixels high, grid row 0 reads image row 3.
    for (int row = 0; row < h.rows; ++row)
        for (int column = 0; column < h.columns; ++column)
            h.heights[size_t(row) * size_t(h.columns) + size_t(column)] =
                float(image.at(column, image.height - 1 - row)[0]) / 255.0f;
    return h;
}

std::shared_ptr<Mesh> terrainMesh(const Heightmap& heights, const Vec3& size) {
    auto        mesh  = std::make_shared<Mesh>();
    const int   cols  = heights.columns - 1, rows = heights.rows - 1;
    const float cellX = size.x / float(cols), cellZ = size.z / float(rows);
    auto heightAt = [&](int c, int r) { return heights.at(std::clamp(c, 0, cols), std::clamp(r, 0, rows)) * size.y; };
    appendGrid(*mesh, cols, rows, [&](float s, float t) {
        // Rounding recovers the grid index; truncation could land one sample low when the fraction
        // is slightly inexact.
        const int c = int(std::lround(s * float(cols))), r = int(std::lround(t * float(rows)));
        // Central differences of the neighbours give a smooth normal.
        const float dx = (heightAt(c + 1, r) - heightAt(c - 1, r)) / (2.0f * cellX);
        const float dz = (heightAt(c, r + 1) - heightAt(c, r - 1)) / (2.0f * cellZ);
        return SurfacePoint{{s * size.x, heightAt(c, r), t * size.z}, glm::normalize(Vec3(-dx, 1.0f, -dz))};
    });
    mesh->recalculateBounds();
    return mesh;
}

} // namespace engine::render

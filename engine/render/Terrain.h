#pragma once
// Terrain meshes from heightmaps.

#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine::render {

struct Bitmap;

/// Heights 0..1 on a regular grid, row by row along +Z.
struct Heightmap {
    int                columns = 0; ///< Samples along X.
    int                rows    = 0; ///< Samples along Z.
    std::vector<float> heights;     ///< columns * rows values, 0..1.

    float at(int column, int row) const { return heights[size_t(row) * size_t(columns) + size_t(column)]; }
    /// Bilinear height at fractions `u` (along X) and `v` (along Z), each clamped to 0..1.
    float sample(float u, float v) const;
    /// The red channel of a picture; its top row is the far edge (largest Z).
    static Heightmap fromBitmap(const Bitmap& image);
};

inline constexpr int kMinHeightmapSamples = 2; ///< Samples on each side a terrain needs at least.

/// A terrain mesh spanning `size.x` by `size.z` from the origin towards +X and +Z, with
/// heights from 0 to `size.y`. The heightmap needs at least 2 samples on each side.
std::shared_ptr<Mesh> terrainMesh(const Heightmap& heights, const Vec3& size);

} // namespace engine::render

/*
 * Groups triangle indices by the tiles they may touch, using a counting sort into one shared
 * array. The constructor runs tilesReached twice per triangle, and both passes must agree or the
 * runs would overlap. Afterwards a tile's list is just the stretch between two neighbouring
 * entries of mStart.
 */
#include "engine/nav/detail/TileTriangles.h"

#include <algorithm>
#include <cmath>

namespace engine::nav::detail {

namespace {
struct TileSpan {
    int x0, x1, z0, z1;
};

// Tests the triangle's bounding rectangle, not its exact outline. A long diagonal triangle can be
// listed for tiles it misses, which costs time but loses nothing.
TileSpan tilesReached(const NavBuildInput& input, const TileGrid& grid, int triangle) {
    const Vec3& a = input.vertices[size_t(input.triangles[size_t(triangle) * 3 + 0])];
    const Vec3& b = input.vertices[size_t(input.triangles[size_t(triangle) * 3 + 1])];
    const Vec3& c = input.vertices[size_t(input.triangles[size_t(triangle) * 3 + 2])];
    const float minX = std::min({a.x, b.x, c.x}) - grid.origin.x - grid.borderWorld;
    const float maxX = std::max({a.x, b.x, c.x}) - grid.origin.x + grid.borderWorld;
    const float minZ = std::min({a.z, b.z, c.z}) - grid.origin.z - grid.borderWorld;
    const float maxZ = std::max({a.z, b.z, c.z}) - grid.origin.z + grid.borderWorld;
    const auto  cell = [&](float v, int count) {
        // With 10 m tiles and a 1 m border, a triangle from x = 9 to 12 widens to 8 to 13 and
        // reaches tiles 0 and 1. Clamping puts geometry outside the grid into the edge tiles, and
        // needs at least one tile per axis.
        return std::clamp(int(std::floor(v / grid.tileWorldSize)), 0, count - 1);
    };
    return {cell(minX, grid.tilesX), cell(maxX, grid.tilesX), cell(minZ, grid.tilesZ), cell(maxZ, grid.tilesZ)};
}
} // namespace

TileTriangles::TileTriangles(const NavBuildInput& input, const TileGrid& grid) : mTilesX(grid.tilesX) {
    // Two passes: count each tile's triangles, then place them, so the lists live in one array.
    const int        triangles = input.triangleCount();
    // The spare last entry stays zero and lets the running sum end on the total: counts {2, 0, 3,
    // 0} give starts {0, 2, 2, 5}.
    std::vector<int> counts(size_t(grid.tileCount()) + 1, 0);
    for (int t = 0; t < triangles; ++t) {
        const TileSpan s = tilesReached(input, grid, t);
        for (int z = s.z0; z <= s.z1; ++z)
            for (int x = s.x0; x <= s.x1; ++x) ++counts[size_t(z * grid.tilesX + x)];
    }
    mStart.assign(counts.size(), 0);
    for (size_t i = 1; i < counts.size(); ++i) mStart[i] = mStart[i - 1] + counts[i - 1];
    mTriangles.resize(size_t(mStart.back()));
    // A separate write position per tile leaves mStart intact for of(). Triangles are placed in
    // index order, which makes each run ascending.
    std::vector<int> cursor(mStart.begin(), mStart.end() - 1);
    for (int t = 0; t < triangles; ++t) {
        const TileSpan s = tilesReached(input, grid, t);
        for (int z = s.z0; z <= s.z1; ++z)
            for (int x = s.x0; x <= s.x1; ++x) mTriangles[size_t(cursor[size_t(z * grid.tilesX + x)]++)] = t;
    }
}

std::span<const int> TileTriangles::of(int tx, int tz) const {
    const size_t tile = size_t(tz * mTilesX + tx);
    // The span points into mTriangles, so it must not outlive this object. The coordinates are not
    // range-checked.
    return {mTriangles.data() + mStart[tile], size_t(mStart[tile + 1] - mStart[tile])};
}

} // namespace engine::nav::detail

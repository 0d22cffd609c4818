#pragma once
// For every tile of the bake grid, the triangles whose footprint reaches it (border included),
// so that each tile rasterizes only its own share of a large level.

#include "engine/nav/NavBuildInput.h"

#include <span>
#include <vector>

namespace engine::nav::detail {

/// The bake grid: `tilesX` by `tilesZ` square tiles of `tileWorldSize` metres from `origin`.
struct TileGrid {
    Vec3  origin{0.0f};
    float tileWorldSize = 0;
    float borderWorld   = 0; ///< How far past its edges a tile reads geometry, metres.
    int   tilesX = 0, tilesZ = 0;

    int tileCount() const { return tilesX * tilesZ; }
};

class TileTriangles {
public:
    TileTriangles(const NavBuildInput& input, const TileGrid& grid);

    /// Triangle indices reaching tile (tx, tz), ascending.
    std::span<const int> of(int tx, int tz) const;

private:
    int              mTilesX;
    std::vector<int> mStart; ///< Per tile, where its run begins in mTriangles; one extra at the end.
    std::vector<int> mTriangles;
};

} // namespace engine::nav::detail

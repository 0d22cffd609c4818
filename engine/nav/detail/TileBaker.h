#pragma once
// Bakes one tile: rasterizes its triangles with Recast, splits the walkable surface into
// tile-cache layers and builds each layer's navmesh tile. Safe to call from many threads.

#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/detail/TileTriangles.h"

#include <span>
#include <string>
#include <vector>

namespace engine::nav::detail {

inline constexpr int kMaxLayersPerTile = 32; ///< Stacked walkable floors one tile keeps.

struct TileLayerOutput {
    std::vector<uint8_t> layerData; ///< Tile-cache layer.
    std::vector<uint8_t> meshData;  ///< Navmesh tile, empty when the layer has no polygons.
    int                  polyCount = 0;
};

struct TileOutput {
    std::vector<TileLayerOutput> layers;
    std::string                  error; ///< Set when the tile failed.
};

class TileBaker {
public:
    /// `walkable` holds one flag per input triangle; `minY`/`maxY` bound the geometry.
    TileBaker(const NavBuildInput& input, const std::vector<unsigned char>& walkable, const NavBakeSettings& settings,
              const TileGrid& grid, float minY, float maxY);

    TileOutput bake(int tx, int tz, std::span<const int> triangles) const;

private:
    const NavBuildInput&              mInput;
    const std::vector<unsigned char>& mWalkable;
    const NavBakeSettings&            mSettings;
    TileGrid                          mGrid;
    float                             mMinY, mMaxY;
};

/// Cells a tile reads past each edge: erosion by the agent radius plus Recast's margin.
int borderCells(const NavBakeSettings& settings);

/// One flag per triangle: the walkable area id when its slope, facing up or down, is within
/// `maxSlopeDegrees`, else 0.
std::vector<unsigned char> walkableTriangles(const NavBuildInput& input, float maxSlopeDegrees);

} // namespace engine::nav::detail

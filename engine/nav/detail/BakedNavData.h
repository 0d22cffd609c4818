#pragma once
// The output of a bake, as kept in memory and in cache files: one record per tile layer and
// one block of storage holding every layer's tile-cache data and navmesh tile data.

#include "engine/core/Types.h"
#include "engine/nav/NavBakeSettings.h"

#include <cstdint>
#include <vector>

namespace engine::nav::detail {

inline constexpr size_t kStorageAlignment = 8; ///< Every blob in storage starts on this boundary.

struct BakedTile {
    int32_t  tx = 0, tz = 0, layer = 0;
    uint32_t polyCount   = 0;
    uint64_t layerOffset = 0; ///< Tile-cache layer (header plus compressed cells).
    uint64_t layerSize   = 0;
    uint64_t meshOffset  = 0; ///< Navmesh tile data; size 0 when the layer has no polygons.
    uint64_t meshSize    = 0;
};

struct BakedNavData {
    uint64_t               key = 0; ///< Hash of the input geometry and the settings.
    NavBakeSettings        settings;
    Vec3                   origin{0.0f}; ///< Lowest corner of the baked bounds, metres.
    int32_t                tilesX = 0, tilesZ = 0;
    std::vector<BakedTile> tiles; ///< Ordered by row, column, layer.
    std::vector<uint8_t>   storage;
};

/// Rounds a storage offset up to the blob alignment.
inline uint64_t alignStorage(uint64_t offset) { return (offset + kStorageAlignment - 1) & ~uint64_t(kStorageAlignment - 1); }

} // namespace engine::nav::detail

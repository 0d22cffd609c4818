#pragma once
// What the tile cache needs from us: a compressor, polygon flags, and its parameters.

#include "engine/nav/detail/BakedNavData.h"
#include "engine/nav/detail/DetourPtr.h"

#include <DetourTileCacheBuilder.h>

#include <string>
#include <vector>

namespace engine::nav::detail {

inline constexpr unsigned char  kWalkableArea = DT_TILECACHE_WALKABLE_AREA;
inline constexpr unsigned short kWalkFlag     = 1; ///< Polygon flag every walkable polygon carries.
inline constexpr int            kRefBits      = 22; ///< Tile and polygon bits of a 32-bit poly ref (10 go to the salt).

/// Packs layers with zlib. A layer is mostly runs of equal heights and areas, so this shrinks
/// the layers, which are most of a baked level, several times over; the tile cache holds them
/// packed and unpacks one only when an obstacle makes it rebuild that tile.
struct ZlibLayerCompressor final : dtTileCacheCompressor {
    int      maxCompressedSize(int bufferSize) override;
    dtStatus compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed, int maxCompressedSize,
                      int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer, int maxBufferSize,
                        int* bufferSize) override;
};

/// Gives walkable polygons the walk flag so the default query filter accepts them.
struct WalkFlagsProcess final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

int walkableHeightCells(const NavBakeSettings& s);
int walkableClimbCells(const NavBakeSettings& s);
int walkableRadiusCells(const NavBakeSettings& s);

/// The parts of the tile cache's parameters that follow from the bake settings alone.
dtTileCacheParams tileCacheParams(const NavBakeSettings& s);
dtTileCacheParams tileCacheParams(const BakedNavData& baked);
/// Navmesh parameters sized for the baked layers; maxPolys takes every ref bit the tiles leave.
dtNavMeshParams navMeshParams(const BakedNavData& baked);

/// The navmesh tile of one tile-cache layer, built as the tile cache rebuilds it (without
/// obstacles). Empty output means the layer has no polygons; false sets `error`.
bool buildMeshTile(const dtTileCacheParams& params, unsigned char* layerData, int layerSize, std::vector<uint8_t>& out,
                   int& polyCount, std::string& error);

} // namespace engine::nav::detail

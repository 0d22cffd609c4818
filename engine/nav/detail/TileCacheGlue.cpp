/*
 * Connects the tile cache to zlib and to the bake settings. The compressor and the flag process
 * are the callbacks Detour calls, and the parameter functions translate settings into cells and
 * into Detour's structures. buildMeshTile runs the tile cache's own steps on one packed layer,
 * from unpacking through regions, contours and polygons to finished navmesh data, using that same
 * compressor and flag process. The cache and navmesh parameters take their origin from the same
 * baked data, so both place tiles on the same grid.
 */
#include "engine/nav/detail/TileCacheGlue.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::nav::detail {

namespace {
/// Fastest zlib level: the layers shrink nearly as much as at higher levels and bakes stay quick.
constexpr int kLayerCompressionLevel = 1;
} // namespace

// Data that does not shrink comes out of zlib slightly larger than it went in, so the bound is
// above bufferSize. A buffer of this size has room for the worst case.
int ZlibLayerCompressor::maxCompressedSize(int bufferSize) { return int(compressBound(uLong(bufferSize))); }

dtStatus ZlibLayerCompressor::compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed,
                                       int maxCompressedSize, int* compressedSize) {
    // zlib reads this as the room available and overwrites it with the bytes written.
    uLongf size = uLongf(maxCompressedSize);
    if (compress2(compressed, &size, buffer, uLong(bufferSize), kLayerCompressionLevel) != Z_OK)
        return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    *compressedSize = int(size);
    return DT_SUCCESS;
}

dtStatus ZlibLayerCompressor::decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer,
                                         int maxBufferSize, int* bufferSize) {
    // Also room in, bytes out. A layer that would unpack to more than maxBufferSize fails instead
    // of running past the buffer, and bufferSize is then left untouched.
    uLongf size = uLongf(maxBufferSize);
    if (uncompress(buffer, &size, compressed, uLong(compressedSize)) != Z_OK) return DT_FAILURE;
    *bufferSize = int(size);
    return DT_SUCCESS;
}

// A polygon of another area gets flag 0, which shares no bit with a filter's include mask, so
// queries pass it by.
void WalkFlagsProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) polyFlags[i] = polyAreas[i] == kWalkableArea ? kWalkFlag : 0;
}

// Rounded up so that the clearance is never less than the agent needs: 1.8 over cells of 0.25 is
// 7.2 and gives 8.
int walkableHeightCells(const NavBakeSettings& s) { return int(std::ceil(s.agentHeight / s.cellHeight)); }
// Truncated like the tile cache does when it rebuilds, so baked and rebuilt tiles agree.
int walkableClimbCells(const NavBakeSettings& s) { return int(s.agentClimb / s.cellHeight); }
// Rounded up as well, to keep the agent's full radius clear: 0.5 over cells of 0.3 gives 2.
int walkableRadiusCells(const NavBakeSettings& s) { return int(std::ceil(s.agentRadius / s.cellSize)); }

// Origin and capacities stay zero here. That is enough for buildMeshTile, which takes a tile's
// place from the layer header.
dtTileCacheParams tileCacheParams(const NavBakeSettings& s) {
    dtTileCacheParams p{};
    p.cs                     = s.cellSize;
    p.ch                     = s.cellHeight;
    p.width                  = s.tileSize;
    p.height                 = s.tileSize;
    p.walkableHeight         = s.agentHeight;
    p.walkableRadius         = s.agentRadius;
    p.walkableClimb          = s.agentClimb;
    p.maxSimplificationError = s.edgeMaxError;
    return p;
}

dtTileCacheParams tileCacheParams(const BakedNavData& baked) {
    dtTileCacheParams p = tileCacheParams(baked.settings);
    p.orig[0]           = baked.origin.x;
    p.orig[1]           = baked.origin.y;
    p.orig[2]           = baked.origin.z;
    // At least one, so that a level without any tiles still gives a valid capacity.
    p.maxTiles          = std::max(1, int(baked.tiles.size()));
    p.maxObstacles      = baked.settings.maxObstacles;
    return p;
}

dtNavMeshParams navMeshParams(const BakedNavData& baked) {
    dtNavMeshParams p{};
    p.orig[0]              = baked.origin.x;
    p.orig[1]              = baked.origin.y;
    p.orig[2]              = baked.origin.z;
    p.tileWidth            = float(baked.settings.tileSize) * baked.settings.cellSize;
    p.tileHeight           = p.tileWidth;
    // Detour gives the tile index a whole number of bits, so the count is rounded up to a power of
    // two. 100 tiles become 128 and use 7 bits, which leaves 15 of the 22 for polygons, or 32768
    // per tile.
    const unsigned tiles   = dtNextPow2(unsigned(std::max<size_t>(1, baked.tiles.size())));
    const int      tileBits = int(dtIlog2(tiles));
    p.maxTiles             = int(tiles);
    p.maxPolys             = tileBits >= kRefBits ? 0 : 1 << (kRefBits - tileBits);
    return p;
}

bool buildMeshTile(const dtTileCacheParams& params, unsigned char* layerData, int layerSize, std::vector<uint8_t>& out,
                   int& polyCount, std::string& error) {
    dtTileCacheAlloc      alloc;
    ZlibLayerCompressor   compressor;
    WalkFlagsProcess      flags;
    // Cleared first, so each failing return leaves an empty tile and a count of zero.
    out.clear();
    polyCount = 0;

    dtTileCacheLayer*      layer = nullptr;
    dtTileCacheContourSet* contours = nullptr;
    dtTileCachePolyMesh*   mesh = nullptr;
    // Holds references to the pointers, not their present null values, so it frees whatever they
    // point to on each way out. It is declared after alloc and therefore runs while the allocator
    // still exists.
    struct Release {
        dtTileCacheAlloc&       a;
        dtTileCacheLayer*&      l;
        dtTileCacheContourSet*& c;
        dtTileCachePolyMesh*&   m;
        ~Release() {
            dtFreeTileCacheLayer(&a, l);
            dtFreeTileCacheContourSet(&a, c);
            dtFreeTileCachePolyMesh(&a, m);
        }
    } release{alloc, layer, contours, mesh};

    // Must round down as walkableClimbCells does: 0.5 over cells of 0.2 gives 2 in both.
    const int climb = int(params.walkableClimb / params.ch);
    if (dtStatusFailed(dtDecompressTileCacheLayer(&alloc, &compressor, layerData, layerSize, &layer))) {
        error = "layer data does not decompress";
        return false;
    }
    if (dtStatusFailed(dtBuildTileCacheRegions(&alloc, *layer, climb))) {
        error = "regions could not be built";
        return false;
    }
    contours = dtAllocTileCacheContourSet(&alloc);
    mesh     = dtAllocTileCachePolyMesh(&alloc);
    if (!contours || !mesh) {
        error = "out of memory";
        return false;
    }
    if (dtStatusFailed(dtBuildTileCacheContours(&alloc, *layer, climb, params.maxSimplificationError, *contours))) {
        error = "contours could not be built";
        return false;
    }
    if (dtStatusFailed(dtBuildTileCachePolyMesh(&alloc, *contours, *mesh))) {
        error = "polygons could not be built";
        return false;
    }
    // A layer without polygons is a success with empty output. It has to leave here because
    // dtCreateNavMeshData refuses a mesh without polygons.
    if (mesh->npolys == 0) return true;

    const dtTileCacheLayerHeader& header = *layer->header;
    dtNavMeshCreateParams         create{};
    create.verts          = mesh->verts;
    create.vertCount      = mesh->nverts;
    create.polys          = mesh->polys;
    create.polyAreas      = mesh->areas;
    create.polyFlags      = mesh->flags;
    create.polyCount      = mesh->npolys;
    create.nvp            = DT_VERTS_PER_POLYGON;
    create.walkableHeight = params.walkableHeight;
    create.walkableRadius = params.walkableRadius;
    create.walkableClimb  = params.walkableClimb;
    create.tileX          = header.tx;
    create.tileY          = header.ty;
    create.tileLayer      = header.tlayer;
    create.cs             = params.cs;
    create.ch             = params.ch;
    // Without the tree, queries go through a tile's polygons one by one; the tile cache builds its
    // tiles the same way.
    create.buildBvTree    = false;
    dtVcopy(create.bmin, header.bmin);
    dtVcopy(create.bmax, header.bmax);
    // The flags must be filled in before the tile is created, since dtCreateNavMeshData copies
    // them from the mesh into the tile.
    flags.process(&create, mesh->areas, mesh->flags);

    unsigned char* data = nullptr;
    int            size = 0;
    if (!dtCreateNavMeshData(&create, &data, &size)) {
        error = "navmesh tile data could not be created";
        return false;
    }
    // The buffer comes from Detour's allocator and is released on return; the caller gets a copy.
    DetourBuffer owned(data);
    out.assign(data, data + size);
    polyCount = mesh->npolys;
    return true;
}

} // namespace engine::nav::detail

#pragma once
// Owning pointers for Recast and Detour objects, which each come with their own free function.
// Private to the nav module: only its .cpp files include library headers.

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <Recast.h>

#include <memory>

namespace engine::nav::detail {

template <typename T, void (*Free)(T*)>
struct FreeWith {
    void operator()(T* p) const { Free(p); }
};

using NavMeshPtr      = std::unique_ptr<dtNavMesh, FreeWith<dtNavMesh, dtFreeNavMesh>>;
using NavQueryPtr     = std::unique_ptr<dtNavMeshQuery, FreeWith<dtNavMeshQuery, dtFreeNavMeshQuery>>;
using TileCachePtr    = std::unique_ptr<dtTileCache, FreeWith<dtTileCache, dtFreeTileCache>>;
using CrowdPtr        = std::unique_ptr<dtCrowd, FreeWith<dtCrowd, dtFreeCrowd>>;
using HeightfieldPtr  = std::unique_ptr<rcHeightfield, FreeWith<rcHeightfield, rcFreeHeightField>>;
using CompactFieldPtr = std::unique_ptr<rcCompactHeightfield, FreeWith<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using LayerSetPtr     = std::unique_ptr<rcHeightfieldLayerSet, FreeWith<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet>>;

/// A buffer from dtAlloc, released with dtFree.
using DetourBuffer = std::unique_ptr<unsigned char, FreeWith<void, dtFree>>;

} // namespace engine::nav::detail

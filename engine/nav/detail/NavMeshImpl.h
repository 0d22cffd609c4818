#pragma once
// The inside of NavMesh, shared with the crowd, which steers on the same Detour mesh.

#include "engine/nav/NavMesh.h"
#include "engine/nav/detail/BakedNavData.h"
#include "engine/nav/detail/DetourPtr.h"
#include "engine/nav/detail/NavIslands.h"
#include "engine/nav/detail/TileCacheGlue.h"

#include <vector>

namespace engine::nav {

namespace detail {
inline constexpr int kQueryNodes   = 65535; ///< A* node pool of path queries (Detour's most).
inline constexpr int kMaxPathPolys = 4096;  ///< Polygons a planned path may cross.
inline constexpr int kMaxCorners   = 1024;  ///< Corners a returned path may have.

struct ObstacleRecord {
    enum class State : uint8_t {
        Free,          ///< Slot unused.
        Queued,        ///< Waiting for room in the tile cache's request queue.
        InCache,       ///< Held by the tile cache under `ref`.
        ReachesNoTile, ///< Outside every tile: cuts nothing and needs no slot.
    };
    NavObstacleShape shape;
    dtObstacleRef    ref        = 0;
    State            state      = State::Free;
    uint16_t         generation = 1;
};
} // namespace detail

struct NavMesh::Impl {
    detail::BakedNavData          baked; ///< As baked; save() writes it unchanged.
    dtTileCacheAlloc              alloc;
    detail::ZlibLayerCompressor   compressor;
    detail::WalkFlagsProcess      meshProcess;
    detail::NavMeshPtr            mesh;
    detail::TileCachePtr          tileCache;
    detail::NavQueryPtr           query;
    dtQueryFilter                 filter;
    int                           meshTiles = 0;
    int                           polygons  = 0;

    std::vector<detail::ObstacleRecord> obstacles;
    std::vector<uint32_t>                freeSlots;
    std::vector<NavObstacleId>           addQueue;     ///< Obstacles waiting to go to the tile cache.
    std::vector<dtObstacleRef>           removalQueue; ///< Tile-cache obstacles waiting to be removed.
    bool                                 cacheBusy = false; ///< Requests sent that are not all rebuilt yet.
    bool                                 warnedNoSlot = false;
    uint64_t                             revision = 0;

    /// Nearest polygon within `halfExtents` of `point`, with the nearest point on it; 0 when none.
    dtPolyRef nearestPoly(const Vec3& point, const Vec3& halfExtents, Vec3& nearest) const;
    /// The islands of the mesh as it is now; labelled again after tiles were rebuilt.
    const detail::NavIslands& currentIslands() const;
    /// Nearest polygon on `island` within `halfExtents` of `point`, with the nearest point on it; 0 when none.
    dtPolyRef nearestPolyOn(detail::NavIsland island, const Vec3& point, const Vec3& halfExtents, Vec3& nearest) const;
    /// `point` on polygon `ref` moved up to `distance` toward the polygon's middle, away from
    /// the edge an agent of that radius cannot quite reach.
    Vec3 pulledInside(dtPolyRef ref, const Vec3& point, float distance) const;

private:
    mutable detail::NavIslands islands;
    mutable uint64_t           islandsRevision = ~uint64_t(0);
};

} // namespace engine::nav

/*
 * Turns baked navigation data into live Detour objects, answers position and path questions on
 * them, and carves obstacles into the mesh while the game runs. Baking and loading both end in one
 * assembly step that builds the mesh, the tile cache, the query and the island labels. Adding or
 * removing an obstacle just changes records and queues. The mesh itself changes when
 * updateObstacles sends a batch to the tile cache and rebuilds tiles, over several calls if need
 * be. Each cache update raises a revision number, which tells the island labels that they are out
 * of date.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/nav/NavError.h"
#include "engine/nav/detail/NavBaker.h"
#include "engine/nav/detail/NavCacheFile.h"
#include "engine/nav/detail/NavMeshImpl.h"

#include <DetourCommon.h>
#include <DetourTileCacheBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine::nav {

using detail::ObstacleRecord;

namespace {
// dtTileCache takes at most this many requests before an update, and rebuilds at most this many
// tiles per batch of requests; obstacles sent past either limit would be dropped or half-carved.
constexpr int kTileCacheRequestLimit = 64;
constexpr int kTileCacheUpdateLimit  = 64;

std::string tileName(const detail::BakedTile& t) {
    return "tile (" + std::to_string(t.tx) + ", " + std::to_string(t.tz) + ") layer " + std::to_string(t.layer);
}

// Takes over the baked data and throws NavError at the first step that fails; what was built so
// far goes with the unique_ptr. The Impl sits on the heap before the tile cache is set up because
// the cache keeps pointers to its allocator, compressor and mesh process.
std::unique_ptr<NavMesh::Impl> assemble(detail::BakedNavData baked) {
    auto impl   = std::make_unique<NavMesh::Impl>();
    impl->baked = std::move(baked);
    const detail::BakedNavData& b = impl->baked;

    const dtNavMeshParams meshParams = detail::navMeshParams(b);
    if (meshParams.maxPolys == 0)
        throw NavError("nav mesh: " + std::to_string(b.tiles.size()) +
                       " tile layers leave no room for polygon ids; use a larger tileSize");
    impl->mesh.reset(dtAllocNavMesh());
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(&meshParams)))
        throw NavError("nav mesh: the Detour mesh could not be set up for " + std::to_string(b.tiles.size()) + " tiles");
    const dtTileCacheParams cacheParams = detail::tileCacheParams(b);
    impl->tileCache.reset(dtAllocTileCache());
    if (!impl->tileCache ||
        dtStatusFailed(impl->tileCache->init(&cacheParams, &impl->alloc, &impl->compressor, &impl->meshProcess)))
        throw NavError("nav mesh: the tile cache could not be set up");

    for (const detail::BakedTile& t : b.tiles) {
        if (int(t.polyCount) > meshParams.maxPolys)
            throw NavError("nav mesh: " + tileName(t) + " has " + std::to_string(t.polyCount) + " polygons, more than the " +
                           std::to_string(meshParams.maxPolys) + " a tile can hold; use a smaller tileSize");
        // With flags 0 the tile cache does not own the layer bytes and keeps pointing into
        // baked.storage. That buffer must not be reallocated or freed while the cache lives.
        unsigned char* layer  = impl->baked.storage.data() + t.layerOffset;
        const auto*    header = reinterpret_cast<const dtTileCacheLayerHeader*>(layer);
        // The size test comes first so that the header fields are not read from a layer too short
        // to hold one. Detour's ty is the second grid axis, which the records call tz.
        if (t.layerSize < sizeof(dtTileCacheLayerHeader) || header->tx != t.tx || header->ty != t.tz ||
            header->tlayer != t.layer)
            throw NavError("nav mesh: layer data of " + tileName(t) + " does not match its record");
        if (dtStatusFailed(impl->tileCache->addTile(layer, int(t.layerSize), 0, nullptr)))
            throw NavError("nav mesh: the tile cache refused " + tileName(t));
        // A layer without polygons stays in the tile cache but adds nothing to the mesh, so it is
        // missing from meshTiles as well.
        if (t.meshSize == 0) continue;
        // Detour writes links into tile data, so it gets its own copy and the baked bytes stay as saved.
        auto* data = static_cast<unsigned char*>(dtAlloc(int(t.meshSize), DT_ALLOC_PERM));
        if (!data) throw NavError("nav mesh: out of memory");
        std::memcpy(data, impl->baked.storage.data() + t.meshOffset, t.meshSize);
        // DT_TILE_FREE_DATA hands the copy to the mesh, but only when addTile succeeds. On failure
        // it is still ours and has to be freed here.
        if (dtStatusFailed(impl->mesh->addTile(data, int(t.meshSize), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            throw NavError("nav mesh: Detour refused the mesh of " + tileName(t));
        }
        ++impl->meshTiles;
        impl->polygons += int(t.polyCount);
    }

    impl->query.reset(dtAllocNavMeshQuery());
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh.get(), detail::kQueryNodes)))
        throw NavError("nav mesh: the path query could not be set up");
    impl->filter.setIncludeFlags(detail::kWalkFlag);
    impl->filter.setExcludeFlags(0);
    impl->currentIslands(); // labelled now, so that no game frame pays the millisecond it takes
    return impl;
}

// Comparisons with NaN are false, so "> 0" rejects NaN sizes along with zero and negative ones.
// Infinity passes that test and is caught by the isfinite check on the sum. Only the sizes that
// the shape's kind uses are looked at.
bool finiteShape(const NavObstacleShape& s) {
    const bool finite = std::isfinite(s.center.x) && std::isfinite(s.center.y) && std::isfinite(s.center.z) &&
                        std::isfinite(s.yawDegrees);
    if (s.kind == NavObstacleShape::Kind::Box)
        return finite && s.halfExtents.x > 0 && s.halfExtents.y > 0 && s.halfExtents.z > 0 &&
               std::isfinite(s.halfExtents.x + s.halfExtents.y + s.halfExtents.z);
    return finite && s.radius > 0 && s.height > 0 && std::isfinite(s.radius + s.height);
}

/// The shape widened by the agent radius: the cut is made after the mesh was shrunk away from
/// walls, so it has to keep agents clear of the obstacle by itself.
NavObstacleShape grownBy(NavObstacleShape s, float agentRadius) {
    // Box and cylinder sizes both grow, so the kind need not be checked; heights stay as they are.
    // With an agent radius of 0.5, a box with half extents 1 by 2 becomes 1.5 by 2.5, along its
    // own axes whatever its yaw.
    s.halfExtents.x += agentRadius;
    s.halfExtents.z += agentRadius;
    s.radius += agentRadius;
    return s;
}

/// The bounds the tile cache itself will use to find the tiles an obstacle touches.
void obstacleBounds(const NavObstacleShape& s, float* bmin, float* bmax) {
    if (s.kind == NavObstacleShape::Kind::Cylinder) {
        bmin[0] = s.center.x - s.radius;
        bmin[1] = s.center.y - s.height * 0.5f;
        bmin[2] = s.center.z - s.radius;
        bmax[0] = s.center.x + s.radius;
        bmax[1] = bmin[1] + s.height;
        bmax[2] = s.center.z + s.radius;
        return;
    }
    // Must stay the same formula as in dtTileCache, or the tiles counted for a batch would differ
    // from those it rebuilds. Yaw plays no part: half extents of 2 and 1 give a reach of 2.82 on
    // both axes.
    const float reach = 1.41f * std::max(s.halfExtents.x, s.halfExtents.z);
    bmin[0]           = s.center.x - reach;
    bmin[1]           = s.center.y - s.halfExtents.y;
    bmin[2]           = s.center.z - reach;
    bmax[0]           = s.center.x + reach;
    bmax[1]           = s.center.y + s.halfExtents.y;
    bmax[2]           = s.center.z + reach;
}

dtStatus sendObstacle(dtTileCache& cache, const NavObstacleShape& s, dtObstacleRef* ref) {
    if (s.kind == NavObstacleShape::Kind::Cylinder) {
        // Detour places a cylinder by the middle of its base, our shapes by their centre. A centre
        // at y = 3 with height 2 gives a base at y = 2.
        const float base[3] = {s.center.x, s.center.y - s.height * 0.5f, s.center.z};
        return cache.addObstacle(base, s.radius, s.height, ref);
    }
    // Detour's box angle turns +Z toward +X like our yaw does.
    return cache.addBoxObstacle(&s.center.x, &s.halfExtents.x, s.yawDegrees * math::kDeg2Rad, ref);
}
} // namespace

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::bake(const NavBuildInput& input, const NavBakeSettings& settings,
                                       const NavBakeProgress& progress) {
    return std::unique_ptr<NavMesh>(new NavMesh(assemble(detail::bakeNavData(input, settings, progress))));
}

std::unique_ptr<NavMesh> NavMesh::load(const std::filesystem::path& file, uint64_t expectedKey) {
    try {
        return std::unique_ptr<NavMesh>(new NavMesh(assemble(detail::readCacheFile(file, expectedKey))));
    } catch (const NavError& e) {
        const std::string what = e.what();
        // A message that already names the file is passed on unchanged. Errors from the assembly
        // step know nothing of the file, so its name is put in front. Exceptions other than
        // NavError pass through untouched.
        if (what.find(file.string()) != std::string::npos) throw;
        throw NavError("nav cache file " + file.string() + ": " + what);
    }
}

// Writes the baked data alone; obstacles are kept beside it and do not reach the file.
void NavMesh::save(const std::filesystem::path& file) const { detail::writeCacheFile(file, mImpl->baked); }

uint64_t NavMesh::keyFor(const NavBuildInput& input, const NavBakeSettings& settings) {
    return detail::bakeKey(input, settings);
}
uint64_t               NavMesh::key() const { return mImpl->baked.key; }
const NavBakeSettings& NavMesh::settings() const { return mImpl->baked.settings; }
int                    NavMesh::tileCount() const { return mImpl->meshTiles; }
int                    NavMesh::polygonCount() const { return mImpl->polygons; }
uint64_t               NavMesh::revision() const { return mImpl->revision; }

// Returns 0 both when the query fails and when no polygon lies in the box. Detour leaves the
// nearest point unwritten when it finds nothing, so callers must test the result before using it.
dtPolyRef NavMesh::Impl::nearestPoly(const Vec3& point, const Vec3& halfExtents, Vec3& nearest) const {
    dtPolyRef ref = 0;
    if (dtStatusFailed(query->findNearestPoly(&point.x, &halfExtents.x, &filter, &ref, &nearest.x))) return 0;
    return ref;
}

namespace {
/// Collects the polygon of one island nearest a point.
class NearestOnIsland final : public dtPolyQuery {
public:
    NearestOnIsland(const dtNavMeshQuery& query, const detail::NavIslands& islands, detail::NavIsland island,
                    const Vec3& point)
        : mQuery(query), mIslands(islands), mIsland(island), mPoint(point) {}

    // Detour may hand over the polygons of one query in several batches, so the best one is kept
    // in members between calls. Distances are squared, which is enough for comparing, and a tie
    // keeps the polygon seen first.
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            if (mIslands.of(refs[i]) != mIsland) continue;
            Vec3 closest;
            if (dtStatusFailed(mQuery.closestPointOnPoly(refs[i], &mPoint.x, &closest.x, nullptr))) continue;
            const float d = dtVdistSqr(&mPoint.x, &closest.x);
            if (d < mBestDistance) {
                mBestDistance = d;
                mBest         = refs[i];
                mNearest      = closest;
            }
        }
    }
    dtPolyRef   best() const { return mBest; }
    const Vec3& nearest() const { return mNearest; }

private:
    const dtNavMeshQuery&     mQuery;
    const detail::NavIslands& mIslands;
    detail::NavIsland         mIsland;
    Vec3                      mPoint;
    dtPolyRef                 mBest         = 0;
    float                     mBestDistance = std::numeric_limits<float>::max();
    Vec3                      mNearest{0.0f};
};
} // namespace

// Relabels when the mesh has changed since the last labelling, so many obstacle updates between
// two questions cost one rebuild. The reference stays the same object, but its contents change
// with the next relabelling; don't keep island values across updateObstacles.
const detail::NavIslands& NavMesh::Impl::currentIslands() const {
    if (islandsRevision != revision) {
        islands.rebuild(*mesh);
        islandsRevision = revision;
    }
    return islands;
}

// Like nearestPoly but limited to one island, so a closer polygon on another island is passed
// over. On a return of 0, `nearest` is left as it was.
dtPolyRef NavMesh::Impl::nearestPolyOn(detail::NavIsland island, const Vec3& point, const Vec3& halfExtents,
                                       Vec3& nearest) const {
    NearestOnIsland collect(*query, currentIslands(), island, point);
    if (dtStatusFailed(query->queryPolygons(&point.x, &halfExtents.x, &filter, &collect)) || !collect.best()) return 0;
    nearest = collect.nearest();
    return collect.best();
}

Vec3 NavMesh::Impl::pulledInside(dtPolyRef ref, const Vec3& point, float distance) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly*     poly = nullptr;
    // A reference goes stale when its tile is rebuilt; the point then comes back unchanged.
    if (dtStatusFailed(mesh->getTileAndPolyByRef(ref, &tile, &poly)) || poly->vertCount == 0) return point;
    Vec3 middle(0.0f);
    for (int i = 0; i < poly->vertCount; ++i) {
        const float* v = &tile->verts[poly->verts[i] * 3];
        // Height is left out of the average, so the distance moved is measured on the ground
        // plane. The y value is looked up again at the end.
        middle += Vec3(v[0], 0.0f, v[2]);
    }
    middle /= float(poly->vertCount);
    const Vec3  toMiddle(middle.x - point.x, 0.0f, middle.z - point.z);
    const float length = glm::length(toMiddle);
    // The segment toward the middle of a convex polygon stays inside it.
    Vec3 moved = length <= distance ? Vec3(middle.x, point.y, middle.z) : point + toMiddle * (distance / length);
    float height = moved.y;
    if (dtStatusSucceed(query->getPolyHeight(ref, &moved.x, &height))) moved.y = height;
    return moved;
}

std::optional<NavHit> NavMesh::samplePosition(const Vec3& point, float maxDistance) const {
    // Written as a negation so that NaN is turned away too.
    if (!(maxDistance > 0)) return std::nullopt;
    Vec3 nearest;
    if (!mImpl->nearestPoly(point, Vec3(maxDistance), nearest)) return std::nullopt;
    const float distance = glm::distance(point, nearest);
    // The search covers a box, whose corners lie farther off than its sides: for a maxDistance of
    // 2 up to about 3.46 m. This cuts the result back to a true radius.
    if (distance > maxDistance) return std::nullopt;
    return NavHit{nearest, distance};
}

std::optional<NavHit> NavMesh::sampleMainGround(const Vec3& point, float maxDistance) const {
    if (!(maxDistance > 0)) return std::nullopt;
    Vec3 nearest;
    // Asks for the largest island, so a nearer spot on a small cut-off piece of mesh does not
    // count.
    if (!mImpl->nearestPolyOn(mImpl->currentIslands().largest(), point, Vec3(maxDistance), nearest)) return std::nullopt;
    const float distance = glm::distance(point, nearest);
    if (distance > maxDistance) return std::nullopt;
    return NavHit{nearest, distance};
}

NavPath NavMesh::calculatePath(const Vec3& from, const Vec3& to, float snapDistance) const {
    NavPath    path;
    // Half extents, with twice the reach up and down: a snapDistance of 1 searches a box 2 m wide
    // and 4 m tall around each end.
    const Vec3 extents(snapDistance, snapDistance * 2.0f, snapDistance);
    Vec3       start, goal;
    const dtPolyRef startRef = mImpl->nearestPoly(from, extents, start);
    const dtPolyRef goalRef  = mImpl->nearestPoly(to, extents, goal);
    if (!startRef || !goalRef) return path;

    std::vector<dtPolyRef> polys(detail::kMaxPathPolys);
    int                    count  = 0;
    const dtStatus         status = mImpl->query->findPath(startRef, goalRef, &start.x, &goal.x, &mImpl->filter,
                                                           polys.data(), &count, detail::kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return path;
    path.status = PathStatus::Complete;
    // When the goal is out of reach, findPath still succeeds with a path to the polygon it found
    // closest to it. Comparing the last polygon also catches a path cut short by the full buffer.
    if (polys[size_t(count - 1)] != goalRef || dtStatusDetail(status, DT_PARTIAL_RESULT)) {
        path.status = PathStatus::Partial;
        // Moves the goal onto the last polygon reached, so the corners end on the path and not at
        // a place it doesn't lead to.
        mImpl->query->closestPointOnPoly(polys[size_t(count - 1)], &goal.x, &goal.x, nullptr);
    }
    std::vector<Vec3> corners(detail::kMaxCorners);
    int               cornerCount = 0;
    mImpl->query->findStraightPath(&start.x, &goal.x, polys.data(), count, &corners[0].x, nullptr, nullptr,
                                   &cornerCount, detail::kMaxCorners);
    corners.resize(size_t(cornerCount));
    path.corners = std::move(corners);
    return path;
}

// Only queues the shape; the mesh is cut by later updateObstacles calls. Returns 0 for a shape
// that is refused.
NavObstacleId NavMesh::addObstacle(const NavObstacleShape& shape) {
    Impl& m = *mImpl;
    if (!finiteShape(shape)) {
        log::warning("nav obstacle: ignored a shape with a size that is not positive or a position that is not finite");
        return 0;
    }
    uint32_t slot;
    if (!m.freeSlots.empty()) {
        slot = m.freeSlots.back();
        m.freeSlots.pop_back();
    } else {
        // The slot has to fit in the low 16 bits of the id.
        if (m.obstacles.size() >= 0xFFFF) {
            log::warning("nav obstacle: too many obstacles at once; this one is ignored");
            return 0;
        }
        slot = uint32_t(m.obstacles.size());
        m.obstacles.emplace_back();
    }
    ObstacleRecord& r = m.obstacles[slot];
    r.shape           = grownBy(shape, m.baked.settings.agentRadius);
    r.state           = ObstacleRecord::State::Queued;
    r.ref             = 0;
    // The generation in the high half tells apart successive users of one slot: generation 2 in
    // slot 5 gives 0x00020005.
    const NavObstacleId id = (uint32_t(r.generation) << 16) | slot;
    m.addQueue.push_back(id);
    return id;
}

void NavMesh::removeObstacle(NavObstacleId id) {
    Impl&          m    = *mImpl;
    const uint32_t slot = id & 0xFFFF;
    if (id == 0 || slot >= m.obstacles.size()) return;
    ObstacleRecord& r = m.obstacles[slot];
    // An id whose obstacle was already removed no longer matches its slot's generation, so
    // removing twice is harmless to whoever holds the slot now.
    if (r.state == ObstacleRecord::State::Free || r.generation != uint16_t(id >> 16)) return;
    // The cache reference is queued, not the id, because the record is reset below and may be
    // reused before the removal is sent. An obstacle still queued is simply taken out, and one
    // that reaches no tile needs neither.
    if (r.state == ObstacleRecord::State::InCache) m.removalQueue.push_back(r.ref);
    if (r.state == ObstacleRecord::State::Queued) std::erase(m.addQueue, id);
    // Wraps from 0xFFFF to 1, skipping 0, since generation 0 in slot 0 would make the id 0, which
    // stands for failure.
    const uint16_t next = uint16_t(r.generation == 0xFFFF ? 1 : r.generation + 1);
    r                   = ObstacleRecord{};
    r.generation        = next;
    m.freeSlots.push_back(slot);
}

// Returns true once nothing is queued and all touched tiles are rebuilt. A new batch starts only
// after the last one is finished, so obstacles added meanwhile wait. A `maxRebuilds` of 0 makes no
// progress on a running batch.
bool NavMesh::updateObstacles(int maxRebuilds) {
    Impl&        m     = *mImpl;
    dtTileCache& cache = *m.tileCache;
    if (!m.cacheBusy) {
        // A new batch: removals first, since they free tile-cache slots for the additions.
        int requests = 0, tiles = 0;
        while (!m.removalQueue.empty() && requests < kTileCacheRequestLimit) {
            const dtTileCacheObstacle* ob      = cache.getObstacleByRef(m.removalQueue.front());
            const int                  touched = ob ? ob->ntouched : 0;
            // With 60 tiles counted, an obstacle touching 6 more waits for the next batch. A tile
            // shared by two obstacles counts twice, so the sum errs on the high side.
            if (tiles + touched > kTileCacheUpdateLimit) break;
            if (dtStatusFailed(cache.removeObstacle(m.removalQueue.front()))) break;
            m.removalQueue.erase(m.removalQueue.begin());
            ++requests;
            tiles += touched;
        }
        size_t sent = 0;
        for (; sent < m.addQueue.size() && requests < kTileCacheRequestLimit; ++sent) {
            // The queue holds live records only, because removeObstacle erases the id of a queued
            // one; the slot can be used without checking the generation.
            ObstacleRecord&     r = m.obstacles[m.addQueue[sent] & 0xFFFF];
            float               bmin[3], bmax[3];
            dtCompressedTileRef touched[DT_MAX_TOUCHED_TILES];
            int                 touchedCount = 0;
            obstacleBounds(r.shape, bmin, bmax);
            cache.queryTiles(bmin, bmax, touched, &touchedCount, DT_MAX_TOUCHED_TILES);
            if (touchedCount == 0) {
                // dtTileCache would hold the slot of such an obstacle forever, so it never gets one.
                r.state = ObstacleRecord::State::ReachesNoTile;
                continue;
            }
            // Leaving the loop here doesn't count this obstacle as sent, so it stays at the front
            // of the queue and the order of adding is kept.
            if (tiles + touchedCount > kTileCacheUpdateLimit) break;
            const dtStatus status = sendObstacle(cache, r.shape, &r.ref);
            if (dtStatusFailed(status)) {
                // Out of memory here means that the cache has no free obstacle slot. The flag
                // keeps the warning from repeating on each call while the obstacle waits, and is
                // cleared once a batch has something to send.
                if (dtStatusDetail(status, DT_OUT_OF_MEMORY) && !m.warnedNoSlot) {
                    log::warning("nav obstacle: all " + std::to_string(m.baked.settings.maxObstacles) +
                                 " obstacle slots are in use; more obstacles wait for one to free up");
                    m.warnedNoSlot = true;
                }
                break;
            }
            r.state = ObstacleRecord::State::InCache;
            ++requests;
            tiles += touchedCount;
        }
        // Drops those handed to the cache and those that reached no tile; the latter are not tried
        // again.
        m.addQueue.erase(m.addQueue.begin(), m.addQueue.begin() + std::ptrdiff_t(sent));
        m.cacheBusy = requests > 0;
        if (requests > 0) m.warnedNoSlot = false;
    }
    if (m.cacheBusy) {
        bool upToDate = false;
        // Each cache update rebuilds at most one tile, so maxRebuilds bounds the work per call. A
        // batch touching 5 tiles with maxRebuilds 2 takes three calls.
        for (int i = 0; i < maxRebuilds && !upToDate; ++i) {
            cache.update(0, m.mesh.get(), &upToDate);
            ++m.revision;
        }
        m.cacheBusy = !upToDate;
    }
    return !m.cacheBusy && m.addQueue.empty() && m.removalQueue.empty();
}

// Counts slots whose removal is still being carried out too, as they become empty only after their
// tiles are rebuilt.
int NavMesh::obstacleSlotsInUse() const {
    int used = 0;
    for (int i = 0; i < mImpl->tileCache->getObstacleCount(); ++i)
        if (mImpl->tileCache->getObstacle(i)->state != DT_OBSTACLE_EMPTY) ++used;
    return used;
}

} // namespace engine::nav

/*
 * Finds the connected groups of polygons in a Detour mesh with a union-find pass. rebuild lays the
 * polygons of the loaded tiles out in one flat index space, joins entries along the links, then
 * turns the roots into consecutive island numbers and sizes. of takes a reference apart with the
 * same mesh and looks its label up in those tables. The mesh is kept by pointer, so it has to stay
 * alive for as long as of is used.
 */
#include "engine/nav/detail/NavIslands.h"

#include <numeric>

namespace engine::nav::detail {

namespace {
// With parents 3 to 2, 2 to 1 and 1 to 0, a call on 3 points 3 at 1, moves to 1 and returns 0.
uint32_t findRoot(std::vector<uint32_t>& parent, uint32_t i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]]; // halves the path on the way up
        i         = parent[i];
    }
    return i;
}
} // namespace

void NavIslands::rebuild(const dtNavMesh& mesh) {
    mMesh = &mesh;
    const int tiles = mesh.getMaxTiles();
    mTileStart.assign(size_t(tiles), 0);
    mTileSalt.assign(size_t(tiles), 0);
    uint32_t total = 0;
    for (int t = 0; t < tiles; ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // Set for an empty slot too, because of reads the next start as the end of a tile's run.
        // Starts 0, 5, 5 with 9 labels give the middle tile no polygons and the last one 5 to 8.
        mTileStart[size_t(t)]  = total;
        if (!tile || !tile->header) continue;
        mTileSalt[size_t(t)] = tile->salt;
        total += uint32_t(tile->header->polyCount);
    }

    std::vector<uint32_t> parent(total);
    std::iota(parent.begin(), parent.end(), 0u);
    for (int t = 0; t < tiles; ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const uint32_t here = mTileStart[size_t(t)] + uint32_t(p);
            for (unsigned l = tile->polys[p].firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
                unsigned salt = 0, otherTile = 0, otherPoly = 0;
                mesh.decodePolyId(tile->links[l].ref, salt, otherTile, otherPoly);
                if (otherTile >= unsigned(tiles)) continue;
                const uint32_t a = findRoot(parent, here);
                const uint32_t b = findRoot(parent, mTileStart[otherTile] + otherPoly);
                // The lower index wins, so the labels come out the same whatever the link order.
                if (a != b) parent[std::max(a, b)] = std::min(a, b);
            }
        }
    }

    // Islands are numbered from 1 in the order of their first polygon.
    mLabels.assign(total, kNoIsland);
    mSizes.assign(1, 0);
    for (uint32_t i = 0; i < total; ++i) {
        // A root is the lowest index of its island, since joins point the higher root at the
        // lower, so its label is set before another member copies it.
        const uint32_t root = findRoot(parent, i);
        if (root == i) {
            mLabels[i] = NavIsland(mSizes.size());
            mSizes.push_back(0);
        } else {
            mLabels[i] = mLabels[root];
        }
        ++mSizes[mLabels[i]];
    }
    mLargest = kNoIsland;
    for (NavIsland island = 1; island < mSizes.size(); ++island)
        if (mSizes[island] > mSizes[mLargest]) mLargest = island;
}

NavIsland NavIslands::of(dtPolyRef ref) const {
    if (!mMesh || !ref) return kNoIsland;
    unsigned salt = 0, tile = 0, poly = 0;
    mMesh->decodePolyId(ref, salt, tile, poly);
    if (tile >= mTileSalt.size() || mTileSalt[tile] != salt) return kNoIsland;
    const uint32_t index = mTileStart[tile] + poly;
    const uint32_t end   = tile + 1 < mTileStart.size() ? mTileStart[tile + 1] : uint32_t(mLabels.size());
    return index < end ? mLabels[index] : kNoIsland;
}

uint32_t NavIslands::sizeOf(NavIsland island) const { return island < mSizes.size() ? mSizes[island] : 0; }

} // namespace engine::nav::detail

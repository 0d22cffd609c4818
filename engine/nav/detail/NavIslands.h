#pragma once
// Which polygons of a Detour mesh an agent can walk between: every polygon gets the number of
// its island, the set of polygons joined to it by links. A goal on another island than the
// agent can never be reached, and a search for it would expand every polygon of the agent's
// island before giving up.

#include "engine/nav/detail/DetourPtr.h"

#include <cstdint>
#include <vector>

namespace engine::nav::detail {

using NavIsland                       = uint32_t;
inline constexpr NavIsland kNoIsland = 0;

class NavIslands {
public:
    /// Labels every polygon of `mesh`; call again after tiles were added or rebuilt.
    void rebuild(const dtNavMesh& mesh);
    /// The island of `ref`, or kNoIsland for a polygon the last rebuild did not see.
    NavIsland of(dtPolyRef ref) const;
    /// Polygons on `island`; 0 for kNoIsland.
    uint32_t sizeOf(NavIsland island) const;
    /// Islands found by the last rebuild.
    uint32_t count() const { return uint32_t(mSizes.size()) - 1; }
    /// The island with the most polygons (the lowest-numbered of equals); kNoIsland when empty.
    NavIsland largest() const { return mLargest; }

private:
    const dtNavMesh*      mMesh = nullptr;
    std::vector<uint32_t> mTileStart; ///< Index of each tile's first polygon in mLabels, by tile index.
    std::vector<uint32_t> mTileSalt;  ///< Salt of each tile at the rebuild, so refs into rebuilt tiles read as unknown.
    std::vector<NavIsland> mLabels;
    std::vector<uint32_t>  mSizes{0}; ///< Polygons per island; island 0 is none.
    NavIsland              mLargest = kNoIsland;
};

} // namespace engine::nav::detail

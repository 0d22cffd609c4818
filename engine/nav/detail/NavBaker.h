#pragma once
// Bakes a whole level: validates the input, splits it into tiles and bakes them on worker
// threads. Each tile's result depends only on the input, so any thread count gives the same bytes.

#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/detail/BakedNavData.h"

namespace engine::nav::detail {

/// Throws NavError naming the bad input, setting or failing tile.
BakedNavData bakeNavData(const NavBuildInput& input, const NavBakeSettings& settings, const NavBakeProgress& progress);

/// The cache key of a bake: the geometry, every setting that changes the result, and the format.
uint64_t bakeKey(const NavBuildInput& input, const NavBakeSettings& settings);

} // namespace engine::nav::detail

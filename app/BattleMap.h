#pragma once
// The top-down battle map of `bocage sim --map`: the battlefield's ground from physics rays, the
// capture points ringed in their holder's colour, where each side's soldiers died, the paths
// of a few squads, a legend and the battle time (docs/battle_map.md tells how to read it).

#include "app/BattleMapFrame.h"
#include "app/BattleMapRecorder.h"
#include "app/BattleMapStyle.h"

#include "engine/render/Bitmap.h"

#include <optional>
#include <string>

namespace engine {
class World;
}

namespace app::battle_map {

struct BattleMapOptions {
    int                    longestSide = kDefaultMapPixels; ///< Pixels along the map's longer axis.
    std::optional<MapArea> area;                            ///< Default: the battlefield's ground.
};

/// Where the map part of the picture shows the world for these options.
MapFrame battleMapFrame(engine::World& world, const BattleMapOptions& options);

/// The picture of the battle as it stands: the map, `battleMapFrame` in size, with the legend
/// strip (`kLegendHeight` pixels) under it.
engine::render::Bitmap drawBattleMap(engine::World& world, const BattleMapRecorder& record, const BattleMapOptions& options = {});

/// Draws the battle `world.system<BattleMapRecorder>()` has followed since the scene loaded and
/// writes it to `path`; `message` says what was written, or why it could not be.
bool writeBattleMap(engine::World& world, const std::string& path, std::string& message);

} // namespace app::battle_map

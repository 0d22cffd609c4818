#pragma once
// The ground of a battle map: one ray straight down per pixel through the physics scene, what
// each ray hit and how high, then coloured by kind and height and shaded by the slope.

#include "app/BattleMapFrame.h"

#include "engine/render/Bitmap.h"

#include <cstdint>
#include <vector>

namespace engine {
class World;
}

namespace app::battle_map {

/// What a survey ray hit first.
enum class GroundKind : uint8_t {
    Nothing,   ///< No surface under the pixel.
    Terrain,   ///< A TerrainCollider, or an object named "...Terrain..." or "...Ground...".
    Tree,      ///< An object tagged "IsTree" (or inside one).
    Structure, ///< Any other surface: hedgerows, walls, houses, vehicles.
    Water,     ///< An object named "...River..." or "...Water...", or a point inside its collider.
};

struct GroundSurvey {
    MapFrame                frame;
    std::vector<GroundKind> kinds;   ///< Row by row from the north-west corner.
    std::vector<float>      heights; ///< World height of each hit, metres; 0 where nothing was hit.
    float                   lowestTerrain  = 0; ///< Metres, over the terrain pixels.
    float                   highestTerrain = 0;

    GroundKind kindAt(int column, int row) const { return kinds[size_t(row) * size_t(frame.width) + size_t(column)]; }
};

/// The battlefield's ground: the union of its terrains' bounds, else the default square.
MapArea battleArea(engine::World& world);

/// Casts a ray straight down at every pixel centre of `frame` through every layer but the ignored
/// one and the soldiers' own, from above the highest collider.
GroundSurvey surveyGround(engine::World& world, const MapFrame& frame);

/// The survey as a picture of `frame`'s size: terrain green to brown by height, trees dark green,
/// structures dark grey-brown, water blue, all lit from the north-west by their slope.
engine::render::Bitmap paintGround(const GroundSurvey& survey);

} // namespace app::battle_map

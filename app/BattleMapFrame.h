#pragma once
// The part of the battlefield a battle map shows and where its world points fall in the picture:
// north (+Z) up, east (+X) right, the same metres per pixel along both axes.

#include "engine/core/Types.h"

namespace app::battle_map {

/// A rectangle of the ground seen from above, metres along X (east) and Z (north).
struct MapArea {
    engine::Vec2 min{-1000.0f}; ///< West and south edges (x, z).
    engine::Vec2 max{1000.0f};  ///< East and north edges (x, z).
};

struct MapFrame {
    MapArea area;
    int     width  = 0; ///< Pixels of the map part, west to east.
    int     height = 0; ///< Pixels of the map part, north to south.
    float   metresPerPixel = 1;

    /// The frame that shows `area` with `longestSide` pixels along its longer axis.
    static MapFrame fit(const MapArea& area, int longestSide);

    /// Picture coordinates of a world point: pixels from the top-left corner, pixel centres at .5.
    engine::Vec2 toPixel(const engine::Vec3& world) const {
        return {(world.x - area.min.x) / metresPerPixel, (area.max.y - world.z) / metresPerPixel};
    }
    /// World X and Z at the centre of a pixel.
    engine::Vec2 pixelCentre(int column, int row) const {
        return {area.min.x + (float(column) + 0.5f) * metresPerPixel, area.max.y - (float(row) + 0.5f) * metresPerPixel};
    }
};

} // namespace app::battle_map

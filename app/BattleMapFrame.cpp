/*
 * Fits a ground rectangle into a picture with one scale for both axes.
 */
#include "app/BattleMapFrame.h"

#include <algorithm>
#include <cmath>

namespace app::battle_map {

MapFrame MapFrame::fit(const MapArea& area, int longestSide) {
    MapFrame   f;
    f.area               = area;
    // A minimum span keeps an empty area from dividing by zero.
    const float spanX    = std::max(area.max.x - area.min.x, 1e-3f);
    const float spanZ    = std::max(area.max.y - area.min.y, 1e-3f);
    // An area of 2000 x 1000 m at longestSide 1000 gives 2 m per pixel and 1000 x 500 pixels.
    f.metresPerPixel     = std::max(spanX, spanZ) / float(longestSide);
    f.width              = std::max(1, int(std::lround(spanX / f.metresPerPixel)));
    f.height             = std::max(1, int(std::lround(spanZ / f.metresPerPixel)));
    return f;
}

} // namespace app::battle_map

#pragma once
// The reading aids of a battle map: the north arrow and scale bar on the map, and the legend
// strip under it with the death counts and the battle time.

#include "app/BattleMapCanvas.h"
#include "app/BattleMapFrame.h"

namespace app::battle_map {

/// An arrow pointing north in the map's top-right corner.
void drawNorthArrow(MapCanvas& canvas, const MapFrame& frame);
/// A bar of a round length (about a fifth of the map's width) in its bottom-left corner.
void drawScaleBar(MapCanvas& canvas, const MapFrame& frame);

/// What the legend states besides the symbols.
struct LegendFacts {
    int    deaths[2]   = {0, 0}; ///< Dead soldiers of side 0 and side 1.
    double battleTime  = 0;      ///< Game seconds when the picture was drawn.
};
/// The strip under the map: each symbol with its meaning, the death counts and the time.
void drawLegend(MapCanvas& canvas, const MapFrame& frame, const LegendFacts& facts);

} // namespace app::battle_map

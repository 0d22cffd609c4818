#pragma once
// The filled part of an image (health bars, reload timers): horizontal, vertical or radial
// 360-degree fills of a rectangle, as triangles.

#include "engine/ui/UiRect.h"

#include <vector>

namespace engine::ui {

enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

/// Where the fill starts. Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1.
/// Radial360: Bottom 0, Right 1, Top 2, Left 3.
enum FillOrigin : int { kOriginLeftOrBottom = 0, kOriginRightOrTop = 1 };
enum RadialOrigin : int { kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3 };

/// Triangles (three points each) covering `amount` (0..1) of `rect`. Radial fills sweep
/// clockwise on screen, or counter-clockwise, in the rectangle's own proportions, so that
/// an eighth always reaches a corner.
std::vector<Vec2> fillTriangles(const UiRect& rect, FillMethod method, int origin, bool clockwise, float amount);

} // namespace engine::ui

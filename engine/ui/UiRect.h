#pragma once
// Rectangles, texture coordinates and colours of the widget toolkit. Layout and hit testing
// use screen pixels with the origin at the bottom left and +Y up, like input positions.

#include "engine/core/Types.h"

#include <cstdint>

namespace engine::ui {

/// An axis-aligned rectangle: `x`, `y` is the bottom-left corner.
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + w, y + h}; }
    Vec2 size() const { return {w, h}; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    /// Half-open: a point on the right or top edge belongs to the neighbour there.
    bool contains(const Vec2& p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    static UiRect fromMinMax(const Vec2& lo, const Vec2& hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
};

/// Texture coordinates of an image: (u0, v0) top-left, (u1, v1) bottom-right, v down the image.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

/// A colour as the draw list stores it: R in the lowest byte.
inline uint32_t packColor(const Color& c) {
    auto byte = [](float v) { return uint32_t(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

} // namespace engine::ui

#pragma once
// Axis-aligned boxes: mesh bounds in mesh space and renderer bounds in world space.

#include "engine/core/Types.h"

namespace engine::render {

/// An axis-aligned box given by its centre and half-size, in world units.
struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f}; ///< Half the size on each axis.

    static Bounds fromMinMax(const Vec3& min, const Vec3& max);
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }

    /// Grows the box to include `point`.
    void encapsulate(const Vec3& point);
    /// The axis-aligned box around this one after the affine transform `m`.
    Bounds transformed(const Mat4& m) const;
};

} // namespace engine::render

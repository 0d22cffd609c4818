#pragma once

#include "engine/core/Types.h"

namespace engine::render {

/// A half-line in world space; `direction` has unit length.
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{axis::kForward};

    Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

} // namespace engine::render

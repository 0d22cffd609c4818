#include "engine/render/Bounds.h"

#include <glm/common.hpp>

namespace engine::render {

Bounds Bounds::fromMinMax(const Vec3& min, const Vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

void Bounds::encapsulate(const Vec3& point) { *this = fromMinMax(glm::min(min(), point), glm::max(max(), point)); }

Bounds Bounds::transformed(const Mat4& m) const {
    // The new half-size on each axis is the sum of the absolute projections of the old axes.
    const Vec3 c = Vec3(m * Vec4(center, 1.0f));
    Vec3       e{0.0f};
    for (int axisIndex = 0; axisIndex < 3; ++axisIndex) e += glm::abs(Vec3(m[axisIndex])) * extents[axisIndex];
    return {c, e};
}

} // namespace engine::render

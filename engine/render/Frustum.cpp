#include "engine/render/Frustum.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine::render {

Frustum Frustum::fromMatrix(const Mat4& m) {
    // Rows of the matrix; each plane is the sum or difference of the last row and another.
    auto    row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Frustum f;
    for (int axisIndex = 0; axisIndex < 3; ++axisIndex) {
        f.mPlanes[axisIndex * 2]     = row(3) + row(axisIndex);
        f.mPlanes[axisIndex * 2 + 1] = row(3) - row(axisIndex);
    }
    for (Vec4& p : f.mPlanes) p /= glm::length(Vec3(p));
    return f;
}

bool Frustum::intersects(const Bounds& box) const {
    for (const Vec4& p : mPlanes) {
        const Vec3  n      = Vec3(p);
        const float radius = glm::dot(box.extents, glm::abs(n));
        if (glm::dot(n, box.center) + p.w < -radius) return false;
    }
    return true;
}

} // namespace engine::render
